#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Canvas::scaleFor(Size screen) const {
    if (screen.w <= 0 || screen.h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float lw = std::log2(screen.w / referenceResolution.x);
    const float lh = std::log2(screen.h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::sizeFor(Size screen) const {
    const float s = scaleFor(screen);
    return {screen.w / s, screen.h / s};
}

}  // namespace eng
