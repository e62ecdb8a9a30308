/*
 * Adds the menu components to the type registry in one chain, then hands the same registry on for
 * the platform types. A new menu component needs its own entry here before a template can use it.
 */
#include "modes/menus/menu_types.h"

#include "modes/menus/alone_parts.h"
#include "modes/menus/audio_ui.h"
#include "modes/menus/control_layouts.h"
#include "modes/menus/menu_helpers.h"
#include "modes/menus/option_screen.h"
#include "modes/menus/platform_types.h"
#include "modes/menus/replay_saver.h"
#include "modes/menus/setting_home_ui.h"
#include "modes/menus/setting_menu_ui.h"

void registerMenuTypes(eng::TypeRegistry& types) {
    types.add<SettingMenuUI>()
        .add<SettingHomeUI>()
        .add<OptionScreen>()
        .add<ShowBannerPopUp>()
        .add<ControllerBtnDebug>()
        .add<hideFirst>()
        .add<AudioUI>()
        .add<ControlLayouts>()
        .add<AloneParts>()
        .add<SettingsAlone>()
        .add<ReplaySaver>();
    registerPlatformTypes(types);
}
