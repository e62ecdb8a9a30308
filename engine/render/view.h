#pragma once
/// The mapping from the game plane to screen pixels that a camera gives.
#include "engine/render/renderer.h"

namespace eng {

struct View {
    Vec2 position;               // world point at the centre of the screen
    Vec2 right{1, 0};            // world direction drawn towards screen right (unit)
    Vec2 up{0, 1};               // world direction drawn towards screen top (unit)
    float orthographicSize = 5;  // half the visible height in world units
    Size screen{1280, 720};

    float pixelsPerUnit() const {
        return orthographicSize > 0 ? screen.h * 0.5f / orthographicSize : 0;
    }
    Vec2 toScreen(Vec2 world) const {
        const Vec2 d = world - position;
        const float k = pixelsPerUnit();
        return {screen.w * 0.5f + dot(d, right) * k, screen.h * 0.5f - dot(d, up) * k};
    }
    Vec2 toWorld(Vec2 pixel) const {
        const float k = pixelsPerUnit();
        if (k <= 0) return position;
        const float u = (pixel.x - screen.w * 0.5f) / k;
        const float v = (screen.h * 0.5f - pixel.y) / k;
        return position + right * u + up * v;
    }
};

}  // namespace eng
