#pragma once
/// The settings screen: the player's three options, kept in the settings file. Only the
/// options and their file are here so far; the screen's toggles and pictures build on them.
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

class SettingControllerUI : public eng::Component {
    ENG_COMPONENT(SettingControllerUI)
  public:
    bool Sounds = true;     ///< sound on
    bool Vibration = true;  ///< vibration on; the player fighter copies it
    bool LeftC = false;     ///< joystick on the left
    bool ResetALL = false;  ///< set-up flag: forces the rate and like flags back to "false"

    /// Loads the settings file into the three flags when it exists.
    void start() override;

    /// The three flags from the settings file; silently nothing when there is none.
    void LoadSetting();
    /// Writes the settings file; false (logged) when it could not be written.
    bool SaveSetting();

    static void describe(eng::TypeInfo<SettingControllerUI>& t);
};
