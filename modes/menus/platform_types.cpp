/*
 * Chains one add per component type, which is what lets templates create the settings components.
 */
#include "modes/menus/platform_types.h"

#include "modes/menus/platform_ads.h"
#include "modes/menus/platform_controls.h"
#include "modes/menus/platform_volume.h"

void registerPlatformTypes(eng::TypeRegistry& types) {
    types.add<VolumeSlider>().add<AdsSwitch>().add<ControlsPanel>().add<RebindButton>();
}
