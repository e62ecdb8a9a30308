#pragma once
/// Ends a running battle: it goes at the end of the frame, and is renamed at once, so that
/// a battle made in the same frame is the only one its fighters' "/Arena/..." references
/// reach.
#include "engine/scene/scene.h"

inline void endBattle(eng::Object& battle) {
    battle.scene().destroy(battle);
    battle.setName(battle.name() + " (ended)");
}
