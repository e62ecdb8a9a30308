#pragma once
/// What the user interface draws: images and texts, each filling its object's rectangle.
#include "engine/render/painter.h"
#include "engine/render/text_cache.h"
#include "engine/render/textures.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct UIDrawContext {
    Painter& painter;
    Textures& textures;
    TextCache& text;
};

class Graphic : public UIPart, public Tintable {
  public:
    Graphic() : UIPart(Kind::Graphic) {}
    Color color = Color::white();
    /// Catches the pointer: a hit on it goes to the control it belongs to, or nowhere.
    bool raycastTarget = true;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    /// The colour drawn: `color` times the tint of the control that owns the graphic.
    Color drawnColor() const { return multiply(color, stateTint_); }
    void setStateTint(Color c) { stateTint_ = c; }

    virtual void draw(UIDrawContext& ctx, const RectTransform& rect) = 0;

  private:
    Color stateTint_ = Color::white();
};

}  // namespace eng
