/*
 * Fills the settings' two layout references by scene path. Each side is tried separately and again
 * every frame while empty, so a layout that appears late is still found.
 */
#include "modes/menus/control_layouts.h"

#include "engine/scene/scene.h"
#include "progression/setting_controller_ui.h"

void ControlLayouts::update() {
    if (!settings) return;
    if (!settings->LeftController) settings->LeftController = scene().findPath(left);
    if (!settings->RightController) settings->RightController = scene().findPath(right);
}

void ControlLayouts::describe(eng::TypeInfo<ControlLayouts>& t) {
    t.ref("settings", &ControlLayouts::settings)
        .field("left", &ControlLayouts::left)
        .field("right", &ControlLayouts::right);
}
