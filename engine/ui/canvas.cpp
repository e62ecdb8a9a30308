/*
 * Registers a canvas with the UI system while it is enabled, and works out how canvas units map to
 * screen pixels.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace eng {

namespace {
uint64_t nextCanvasOrder = 0;
}

Canvas::Canvas() : order_(nextCanvasOrder++) {}

void Canvas::onEnable() {
    if (UISystem* ui = scene().system<UISystem>()) ui->add(*this);
}

void Canvas::onDisable() {
    if (system_) system_->remove(*this);
}

float Canvas::scaleFor(Size screen) const {
    if (screen.w <= 0 || screen.h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float lw = std::log2(screen.w / referenceResolution.x);
    const float lh = std::log2(screen.h / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give a scale of 1,
    // where a plain average would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::sizeFor(Size screen) const {
    const float s = scaleFor(screen);
    return {screen.w / s, screen.h / s};
}

}  // namespace eng
