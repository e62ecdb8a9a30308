#pragma once
/// A text label in its rectangle: font size in canvas units, one of nine alignments,
/// colour with opacity. Lines break at "\n", and at the rectangle's width when `wrap` is on.
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"upperLeft",  "upperCenter",  "upperRight",
                                      "middleLeft", "middleCenter", "middleRight",
                                      "lowerLeft",  "lowerCenter",  "lowerRight"};
};

class Text : public Graphic {
    ENG_COMPONENT(Text)
  public:
    Text() : Graphic() {
        color = {50, 50, 50, 1};
        raycastTarget = false;
    }
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;

    void draw(UIDrawContext& ctx, const RectTransform& rect) override;

    static void describe(TypeInfo<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment)
            .field("color", &Text::color)
            .field("wrap", &Text::wrap)
            .field("raycastTarget", &Text::raycastTarget);
    }
};

}  // namespace eng
