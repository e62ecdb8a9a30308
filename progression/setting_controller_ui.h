#pragma once
/// The settings screen: the player's three options, kept in the settings file, and whether
/// the rate and social-page rewards are still to be had. Only the options, their file and
/// the two rewards are here so far; the screen's toggles and pictures build on them.
#include <memory>

#include "engine/platform/preferences.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/coins.h"

class SettingControllerUI : public eng::Component {
    ENG_COMPONENT(SettingControllerUI)
  public:
    eng::Ref<Coins> coins;  ///< the wallet whose rate and like rewards this screen sets
    bool Sounds = true;     ///< sound on
    bool Vibration = true;  ///< vibration on; the player fighter copies it
    bool LeftC = false;     ///< joystick on the left
    bool ResetALL = false;  ///< set-up flag: forces the rate and like flags back to "false"
    eng::Ref<eng::Object> numberCoinsRate;  ///< the rate reward's label
    eng::Ref<eng::Object> numberCoinsLike;  ///< the like reward's label

    /// Loads the settings file into the three flags when it exists.
    void start() override;
    /// With `ResetALL` writes "false" to "rate" and "like"; then `checkRate`, `CheckLike`.
    void update() override;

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
    void checkReward(std::string_view key, int Coins::*reward, const eng::Ref<eng::Object>& label);
    eng::Preferences& prefs();
    std::unique_ptr<eng::Preferences> prefs_;
};
