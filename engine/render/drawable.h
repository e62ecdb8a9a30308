#pragma once
/// What the world pass draws: components that put pictures on the game plane, drawn in
/// ascending sorting order, then from far (high z) to near, then in creation order.
#include "engine/render/painter.h"
#include "engine/render/textures.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace eng {

struct DrawContext {
    Painter& painter;
    Textures& textures;
    const View& view;
};

class Drawable : public Component {
  public:
    int sortingOrder = 0;
    virtual void draw(DrawContext& ctx) = 0;
};

/// A component whose colour an animator may tween (sprites, images).
class Tintable {
  public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;
};

/// A component that places its object itself (a user-interface rectangle): an animator's
/// position tween moves it instead of the transform.
class Placement {
  public:
    virtual ~Placement() = default;
    virtual Vec2 placedPosition() const = 0;
    virtual void setPlacedPosition(Vec2 p) = 0;
};

/// Multiplies colours channel by channel (opacities too).
inline Color multiply(Color a, Color b) {
    return {a.r * b.r / 255.0f, a.g * b.g / 255.0f, a.b * b.b / 255.0f, a.a * b.a};
}

}  // namespace eng
