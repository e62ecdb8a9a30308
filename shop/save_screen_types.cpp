// The shop's screens' registration: every screen that owns a save file, and the store's
// and the wheel's parts.
#include "shop/save_screen_types.h"

#include "engine/ui/paged_list.h"
#include "modes/star_controller.h"
#include "progression/setting_controller_ui.h"
#include "shop/button_store_ui.h"
#include "shop/cotsume_store.h"
#include "shop/lucky_spin_controller.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/store_ui.h"
#include "shop/weapon_store_ui.h"

void registerSaveScreenTypes(eng::TypeRegistry& types) {
    types.add<SettingControllerUI>()
        .add<StarController>()
        .add<WeaponStoreUI>()
        .add<SkinUI>()
        .add<QuestControllerUI>()
        .add<PowerUI>()
        .add<ButtonStoreUI>()
        .add<InfoStoreUI>()
        .add<ButtonPowUI>()
        .add<ButtonSkinUI>()
        .add<CotsumeStore>()
        .add<StoreUI>()
        .add<LuckySpinController>()
        // A toolkit part, registered here until the toolkit's own list names it.
        .add<eng::PagedList>();
}
