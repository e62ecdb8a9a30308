#include "modes/menus/control_layouts.h"

#include "engine/scene/scene.h"
#include "progression/setting_controller_ui.h"

void ControlLayouts::update() {
    if (!settings) return;
    // A two-player round's HUD has no one-player layout for the joystick side to show.
    if (scene().findPath(twoPlayers)) return;
    if (!settings->LeftController) settings->LeftController = scene().findPath(left);
    if (!settings->RightController) settings->RightController = scene().findPath(right);
}

void ControlLayouts::describe(eng::TypeInfo<ControlLayouts>& t) {
    t.ref("settings", &ControlLayouts::settings)
        .field("left", &ControlLayouts::left)
        .field("twoPlayers", &ControlLayouts::twoPlayers)
        .field("right", &ControlLayouts::right);
}
