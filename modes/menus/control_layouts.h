#pragma once
/// Hands the settings screen the control layouts of the battle running now: each battle
/// brings its own HUD, so the layouts are found by their scene paths whenever the settings
/// hold none (at the start of a battle, and again after one ended).
#include <string>

#include "engine/scene/reflection.h"

class SettingControllerUI;

class ControlLayouts : public eng::Component {
    ENG_COMPONENT(ControlLayouts)
  public:
    eng::Ref<SettingControllerUI> settings;
    std::string left = "/Arena/HUD/ControlsLeft";    ///< the layout with the stick on the left
    std::string right = "/Arena/HUD/ControlsRight";  ///< and on the right
    std::string twoPlayers = "/Arena/HUD/HudPVP";    ///< there in a two-player round, which has neither

    /// Runs before the settings apply their flags in the same frame (place it first).
    void update() override;

    static void describe(eng::TypeInfo<ControlLayouts>& t);
};
