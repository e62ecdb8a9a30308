/*
 * Registers the adventure mode's component types, `Local` through `ShownWith`, in one chain on the
 * registry the caller passes in.
 */
#include "modes/mode_types.h"

#include "modes/battle_hud.h"
#include "modes/battle_ui.h"
#include "modes/check_phase.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/revival.h"

void registerModeTypes(eng::TypeRegistry& types) {
    types.add<Local>()
        .add<BattleUI>()
        .add<BattleHud>()
        .add<Phase>()
        .add<CheckPhase>()
        .add<Revival>()
        .add<ShownWith>();
}
