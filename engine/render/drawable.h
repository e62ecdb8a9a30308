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

class RenderSystem;

/// Drawables register with the scene's render system while they are enabled and active,
/// so the world pass never searches the scene.
class Drawable : public Component {
  public:
    Drawable();
    int sortingOrder = 0;
    virtual void draw(DrawContext& ctx) = 0;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class RenderSystem;
    uint64_t order_;  // creation order, for ties in the drawing order
    int slot_ = -1;   // place in the render system's list
    RenderSystem* system_ = nullptr;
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
