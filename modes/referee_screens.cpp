/*
 * Polls the referee's flags every frame and calls the matching screen method. Nothing here
 * remembers an earlier call, so the called methods must bear being called again for as long as a
 * flag stays set.
 */
#include "modes/referee_screens.h"

#include "fighters/system_damage.h"
#include "modes/battle_ui.h"
#include "modes/star_controller.h"

void RefereeScreens::update() {
    if (!system) return;
    if (system->trueDeath && battleUI) {
        if (system->secondChange) battleUI->GameOver2();
        else battleUI->GameOver();
    }
    if (system->trueDeathAllEnemy) {
        if (battleUI) battleUI->GameWin();
        if (StarC) StarC->testAllMapClear();
    }
}

void RefereeScreens::describe(eng::TypeInfo<RefereeScreens>& t) {
    t.ref("system", &RefereeScreens::system)
        .ref("battleUI", &RefereeScreens::battleUI)
        .ref("StarC", &RefereeScreens::StarC);
}
