#pragma once
/// Hands the settings screen the two control layouts of the battle HUD, found by their
/// scene paths whenever the settings hold none, so that the joystick side chosen in the
/// settings shows the one layout and hides the other.
#include <string>

#include "engine/scene/reflection.h"

class SettingControllerUI;

class ControlLayouts : public eng::Component {
    ENG_COMPONENT(ControlLayouts)
  public:
    eng::Ref<SettingControllerUI> settings;
    std::string left = "/Menu/Canvas/BattleUI/ControlsLeft";    ///< the stick on the left
    std::string right = "/Menu/Canvas/BattleUI/ControlsRight";  ///< and on the right

    /// Runs before the settings apply their flags in the same frame (place it first).
    void update() override;

    static void describe(eng::TypeInfo<ControlLayouts>& t);
};
