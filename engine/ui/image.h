#pragma once
/// A picture filling its rectangle: whole (simple), nine-sliced (corners kept at their
/// pixel size, edges and centre stretched) or filled (a fraction of it shown, growing
/// from one side or sweeping round the centre like a clock hand).
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

class Image : public Graphic {
    ENG_COMPONENT(Image)
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // empty: a plain rectangle of `color`
    Type imageType = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle

    /// In [0, 1], whatever a template wrote.
    float fillAmount() const;
    /// Clamped to [0, 1].
    void setFillAmount(float f);
    /// Sizes the rectangle to the picture's pixels (at once when the pictures are loaded,
    /// otherwise when it is next drawn).
    void setNativeSize();

    void draw(UIDrawContext& ctx, const RectTransform& rect) override;

    static void describe(TypeInfo<Image>& t);

  private:
    void drawSimple(UIDrawContext& ctx, const RectTransform& r, const SpriteInfo* s);
    void drawSliced(UIDrawContext& ctx, const RectTransform& r, const SpriteInfo& s);
    void drawFilled(UIDrawContext& ctx, const RectTransform& r, const SpriteInfo* s);
    void applyNativeSize(const SpriteInfo& s);

    float fillAmount_ = 1;
    bool nativeSizePending_ = false;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::array names{"simple", "sliced", "filled"};
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::array names{"horizontal", "vertical", "radial360"};
};

}  // namespace eng
