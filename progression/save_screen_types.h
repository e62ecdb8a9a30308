#pragma once
/// Makes the screens that own save files known to templates. The screens live in the shop
/// and modes modules, so only a program that links those may call this.
#include "engine/scene/reflection.h"
#include "modes/star_controller.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

inline void registerSaveScreenTypes(eng::TypeRegistry& types) {
    types.add<SettingControllerUI>()
        .add<StarController>()
        .add<WeaponStoreUI>()
        .add<SkinUI>()
        .add<QuestControllerUI>()
        .add<PowerUI>();
}
