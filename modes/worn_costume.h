#pragma once
/// The player's fighter made for a battle of any mode wears the costume the player wears:
/// the catalogue's owned and worn record, as the costume store and the costume file left
/// it. Set right after the copy is made, before its start applies it; nothing changes
/// when no costume is worn or the fighter has no costume applier.
#include "enemies/cotsume_controller.h"
#include "engine/scene/scene.h"
#include "progression/controller_system_skins.h"
#include "progression/save_apply.h"

inline void wearWornCostume(eng::Object& fighter) {
    auto* costume = fighter.getComponent<CotsumeController>();
    if (!costume) return;
    if (auto* skins = fighter.scene().findObjectOfType<ControllerSystemSkins>(true))
        if (Cotsume* worn = autoEquipCotsume(skins->cotsume)) costume->cotsume = worn;
}
