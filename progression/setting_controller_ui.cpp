#include "progression/setting_controller_ui.h"

#include "progression/save_keys.h"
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

void SettingControllerUI::update() {
    if (ResetALL) {
        prefs().setString(prefkey::rate, "false");
        prefs().setString(prefkey::like, "false");
    }
    checkRate();
    CheckLike();
}

void SettingControllerUI::checkRate() {
    checkReward(prefkey::rate, &Coins::rateCoins, numberCoinsRate);
}

void SettingControllerUI::CheckLike() {
    checkReward(prefkey::like, &Coins::likeCoins, numberCoinsLike);
}

void SettingControllerUI::checkReward(std::string_view key, int Coins::*reward,
                                      const eng::Ref<eng::Object>& label) {
    const std::string flag = prefs().getString(key);
    if (flag != "true" && flag != "false") return;
    const bool taken = flag == "true";
    if (coins) (*coins).*reward = taken ? 0 : Coins::kActionCoins;
    if (label && label->activeSelf() == taken) label->setActive(!taken);
}

eng::Preferences& SettingControllerUI::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

void SettingControllerUI::describe(eng::TypeInfo<SettingControllerUI>& t) {
    t.ref("coins", &SettingControllerUI::coins)
        .field("Sounds", &SettingControllerUI::Sounds)
        .field("Vibration", &SettingControllerUI::Vibration)
        .field("LeftC", &SettingControllerUI::LeftC)
        .field("ResetALL", &SettingControllerUI::ResetALL)
        .ref("numberCoinsRate", &SettingControllerUI::numberCoinsRate)
        .ref("numberCoinsLike", &SettingControllerUI::numberCoinsLike);
}
