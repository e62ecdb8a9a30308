/*
 * Polls the fighter's HP each frame and turns the first reading of zero or below into one death
 * call on the controller, after which hits are no longer passed on.
 */
#include "modes/survival/survival_report.h"

#include "enemies/enemy_manager.h"
#include "modes/survival/local_for_survival.h"

void SurvivalReport::start() {
    localSur = getComponentInParent<LocalForSurvival>();
    enemy_ = getComponent<EnemyManager>();
}

void SurvivalReport::update() {
    if (reported || !enemy_ || enemy_->HP > 0) return;
    // Set before the call, so anything death() triggers already finds it reported.
    reported = true;
    if (localSur) localSur->death();
}

void SurvivalReport::sumHit() {
    if (localSur && !reported) localSur->sumHit();
}

void SurvivalReport::sumHitHead() {
    if (localSur && !reported) localSur->sumHitHead();
}

void SurvivalReport::describe(eng::TypeInfo<SurvivalReport>& t) {
    t.field("reported", &SurvivalReport::reported)
        .message("sumHit", &SurvivalReport::sumHit)
        .message("sumHitHead", &SurvivalReport::sumHitHead);
}
