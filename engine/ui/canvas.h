#pragma once
/// The root of a user interface. Its rectangle is the screen; the layout is authored for
/// `referenceResolution` (1920 x 1080, landscape) and scaled to the screen by blending
/// the width and height ratios (`match` 0: follow the width, 1: follow the height). The
/// default follows the height, so every landscape screen shows the full authored height
/// and wider screens gain room at the sides.
#include <cstdint>

#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

namespace eng {

class UISystem;

class Canvas : public Component {
    ENG_COMPONENT(Canvas)
  public:
    Canvas();
    Vec2 referenceResolution{1920, 1080};
    float match = 1;
    int sortingOrder = 0;  // canvases draw in ascending order; ties in creation order

    /// Screen pixels per canvas unit on a screen of this size.
    float scaleFor(Size screen) const;
    /// The canvas's size in canvas units on a screen of this size.
    Vec2 sizeFor(Size screen) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Canvas>& t) {
        t.field("referenceResolution", &Canvas::referenceResolution)
            .field("match", &Canvas::match)
            .field("sortingOrder", &Canvas::sortingOrder);
    }

  private:
    friend class UISystem;
    uint64_t order_;  // creation order, for ties
    UISystem* system_ = nullptr;
};

}  // namespace eng
