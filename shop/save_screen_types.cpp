// The save screens' registration: the shop sees every screen that owns a save file.
#include "progression/save_screen_types.h"

#include "modes/star_controller.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

void registerSaveScreenTypes(eng::TypeRegistry& types) {
    types.add<SettingControllerUI>()
        .add<StarController>()
        .add<WeaponStoreUI>()
        .add<SkinUI>()
        .add<QuestControllerUI>()
        .add<PowerUI>();
}
