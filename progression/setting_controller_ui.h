#pragma once
/// The settings screen: the player's three options (sound, vibration, the joystick's
/// side), kept in the settings file and applied every frame, and whether the rate and
/// social-page rewards are still to be had. Only the toggle actions write the file.
#include <memory>

#include "engine/platform/preferences.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/coins.h"

namespace eng {
class Button;
}

class SettingControllerUI : public eng::Component {
    ENG_COMPONENT(SettingControllerUI)
  public:
    eng::Ref<Coins> coins;  ///< the wallet whose rate and like rewards this screen sets
    eng::Ref<eng::Object> RightController, LeftController;  ///< the two control layouts
    /// The off and on pictures of each toggle, in the two places that show it.
    eng::Ref<eng::Object> offSound, onSound, offSound1, onSound1;
    eng::Ref<eng::Object> offVibration, onVibration, offVibration1, onVibration1;
    eng::Ref<eng::Object> offLeftC, onLeftC, offLeftC1, onLeftC1;
    eng::Ref<eng::Button> Rate, Like;  ///< the rate and social-page buttons
    bool Sounds = true;     ///< sound on
    bool Vibration = true;  ///< vibration on; the player fighter copies it
    bool LeftC = false;     ///< joystick on the left
    bool ResetALL = false;  ///< set-up flag: forces the rate and like flags back to "false"
    eng::Ref<eng::Object> numberCoinsRate;  ///< the rate reward's label
    eng::Ref<eng::Object> numberCoinsLike;  ///< the like reward's label

    /// Loads the settings file into the three flags when it exists.
    void start() override;
    /// Applies the three flags as their toggles do, without saving; with `ResetALL`
    /// writes "false" to "rate" and "like"; then `checkRate`, `CheckLike`.
    void update() override;

    /// Each toggle shows its pictures, applies its effect, sets its flag and saves.
    void TurnOnLeftController();
    void TurnOffLeftController();
    /// Sound on: every source of the scene plays aloud again.
    void OffMute();
    /// Sound off: every source of the scene, the sound manager's (music and effects) and
    /// any other, is muted.
    void Mute();
    void TurnOnVibration();
    void TurnOffVibration();

    /// The three flags from the settings file; silently nothing when there is none.
    void LoadSetting();
    /// Writes the settings file; false (logged) when it could not be written.
    bool SaveSetting();
    /// "rate" "true": the rate reward is 0 and its label hidden; "false": 1000 and shown;
    /// absent or any other text: nothing changes.
    void checkRate();
    /// The same with "like", the like reward and its label.
    void CheckLike();

    static void describe(eng::TypeInfo<SettingControllerUI>& t);

  private:
    void applyLeft(bool on);
    void applySound(bool on);
    void applyVibration(bool on);
    void checkReward(std::string_view key, int Coins::*reward, const eng::Ref<eng::Object>& label);
    eng::Preferences& prefs();
    std::unique_ptr<eng::Preferences> prefs_;
    bool silenced_ = false;  // the scene's sources were muted by this screen
};
