/*
 * Keeps three option flags in step with the scene and the settings file, and two reward amounts in
 * step with the preferences. The apply methods are the common path: each changes the scene and
 * then stores its flag. A toggle action calls one of them and then saves, while the frame update
 * passes every flag back through its own apply method and saves nothing. A flag changed from
 * elsewhere therefore takes effect on the next update but reaches the file only with the next
 * toggle.
 */
#include "progression/setting_controller_ui.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/scene/scene.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"

void SettingControllerUI::start() {
    LoadSetting();
}

void SettingControllerUI::LoadSetting() {
    // With no file, or one that yields no data, the flags keep the values they already have.
    if (!SaveSystem::exists<SettingData>()) return;
    if (std::optional<SettingData> data = SaveSystem::LoadSetting()) {
        Sounds = data->sounds;
        Vibration = data->Vibration;
        LeftC = data->leftC;
    }
}

bool SettingControllerUI::SaveSetting() {
    // All three arguments are bools, so a swapped order would still compile and store the wrong
    // options.
    return SaveSystem::SaveSetting(SettingData(Sounds, Vibration, LeftC));
}

namespace {

// Called every frame for each picture, so it touches an object only when its state differs; an
// unset reference is skipped.
void show(const eng::Ref<eng::Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

/// One toggle's two pairs of pictures: the "on" ones shown when `on`, the "off" ones not.
void pictures(bool on, const eng::Ref<eng::Object>& off0, const eng::Ref<eng::Object>& on0,
              const eng::Ref<eng::Object>& off1, const eng::Ref<eng::Object>& on1) {
    show(on0, on);
    show(on1, on);
    show(off0, !on);
    show(off1, !on);
}

}  // namespace

void SettingControllerUI::applyLeft(bool on) {
    pictures(on, offLeftC, onLeftC, offLeftC1, onLeftC1);
    // Exactly one layout is wanted at a time: with `on` true the left one shows and the right one
    // hides.
    show(LeftController, on);
    show(RightController, !on);
    LeftC = on;
}

void SettingControllerUI::applySound(bool on) {
    pictures(on, offSound, onSound, offSound1, onSound1);
    // Every source of the scene: the sound manager's, the music among them, and those
    // outside it (a hazard's own loop). Muted every frame while off, so that sources
    // made later are silent too; given their voice back once when the sound comes on.
    if (!on || silenced_) {
        for (eng::AudioSource* s : scene().findObjectsOfType<eng::AudioSource>(true)) s->mute = !on;
        // Example: off for three frames mutes three times and leaves this true; the first frame
        // with sound on unmutes and clears it, and later ones skip the scene search.
        silenced_ = !on;
    }
    Sounds = on;
}

void SettingControllerUI::applyVibration(bool on) {
    pictures(on, offVibration, onVibration, offVibration1, onVibration1);
    Vibration = on;
}

void SettingControllerUI::TurnOnLeftController() {
    // Applying comes first because saving reads the flag that this call sets.
    applyLeft(true);
    SaveSetting();
}

void SettingControllerUI::TurnOffLeftController() {
    applyLeft(false);
    SaveSetting();
}

void SettingControllerUI::OffMute() {
    applySound(true);
    SaveSetting();
}

void SettingControllerUI::Mute() {
    applySound(false);
    SaveSetting();
}

void SettingControllerUI::TurnOnVibration() {
    applyVibration(true);
    SaveSetting();
}

void SettingControllerUI::TurnOffVibration() {
    applyVibration(false);
    SaveSetting();
}

void SettingControllerUI::update() {
    applyLeft(LeftC);
    applySound(Sounds);
    applyVibration(Vibration);
    // Runs before the two checks so that they read the reset flags in the same frame. Nothing here
    // clears `ResetALL`, so the reset repeats on each update while it is set.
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

// The member pointer selects which amount of the wallet is written, so both rewards share this
// logic. The wallet and the label are each optional.
void SettingControllerUI::checkReward(std::string_view key, int Coins::*reward,
                                      const eng::Ref<eng::Object>& label) {
    const std::string flag = prefs().getString(key);
    if (flag != "true" && flag != "false") return;
    const bool taken = flag == "true";
    // Written again on each update, so a different amount set elsewhere lasts only until the next
    // one.
    if (coins) (*coins).*reward = taken ? 0 : Coins::kActionCoins;
    // The label should be active exactly when the reward is not taken, so equality means it is
    // wrong: taken and still shown, or not taken and hidden.
    if (label && label->activeSelf() == taken) label->setActive(!taken);
}

eng::Preferences& SettingControllerUI::prefs() {
    // Created on first use and then kept, so the reset and the checks work on the same store.
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

void SettingControllerUI::describe(eng::TypeInfo<SettingControllerUI>& t) {
    t.ref("coins", &SettingControllerUI::coins)
        .ref("RightController", &SettingControllerUI::RightController)
        .ref("LeftController", &SettingControllerUI::LeftController)
        .ref("offSound", &SettingControllerUI::offSound)
        .ref("onSound", &SettingControllerUI::onSound)
        .ref("offSound1", &SettingControllerUI::offSound1)
        .ref("onSound1", &SettingControllerUI::onSound1)
        .ref("offVibration", &SettingControllerUI::offVibration)
        .ref("onVibration", &SettingControllerUI::onVibration)
        .ref("offVibration1", &SettingControllerUI::offVibration1)
        .ref("onVibration1", &SettingControllerUI::onVibration1)
        .ref("offLeftC", &SettingControllerUI::offLeftC)
        .ref("onLeftC", &SettingControllerUI::onLeftC)
        .ref("offLeftC1", &SettingControllerUI::offLeftC1)
        .ref("onLeftC1", &SettingControllerUI::onLeftC1)
        .ref("Rate", &SettingControllerUI::Rate)
        .ref("Like", &SettingControllerUI::Like)
        .field("Sounds", &SettingControllerUI::Sounds)
        .field("Vibration", &SettingControllerUI::Vibration)
        .field("LeftC", &SettingControllerUI::LeftC)
        .field("ResetALL", &SettingControllerUI::ResetALL)
        .ref("numberCoinsRate", &SettingControllerUI::numberCoinsRate)
        .ref("numberCoinsLike", &SettingControllerUI::numberCoinsLike)
        .message("TurnOnLeftController", &SettingControllerUI::TurnOnLeftController)
        .message("TurnOffLeftController", &SettingControllerUI::TurnOffLeftController)
        .message("OffMute", &SettingControllerUI::OffMute)
        .message("Mute", &SettingControllerUI::Mute)
        .message("TurnOnVibration", &SettingControllerUI::TurnOnVibration)
        .message("TurnOffVibration", &SettingControllerUI::TurnOffVibration)
        .message("LoadSetting", &SettingControllerUI::LoadSetting)
        .message("checkRate", &SettingControllerUI::checkRate)
        .message("CheckLike", &SettingControllerUI::CheckLike);
}
