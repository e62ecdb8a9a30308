#include "progression/setting_controller_ui.h"

#include "progression/save_system.h"

void SettingControllerUI::start() {
    LoadSetting();
}

void SettingControllerUI::LoadSetting() {
    if (!SaveSystem::exists<SettingData>()) return;
    if (std::optional<SettingData> data = SaveSystem::LoadSetting()) {
        Sounds = data->sounds;
        Vibration = data->Vibration;
        LeftC = data->leftC;
    }
}

bool SettingControllerUI::SaveSetting() {
    return SaveSystem::SaveSetting(*this);
}

void SettingControllerUI::describe(eng::TypeInfo<SettingControllerUI>& t) {
    t.field("Sounds", &SettingControllerUI::Sounds)
        .field("Vibration", &SettingControllerUI::Vibration)
        .field("LeftC", &SettingControllerUI::LeftC)
        .field("ResetALL", &SettingControllerUI::ResetALL);
}
