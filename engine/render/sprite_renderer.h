#pragma once
/// A picture on the game plane: a named sprite (or a region of it), tinted, sized from its
/// pixels at `pixelsPerUnit` and placed by the object's full world transform, so negative
/// scales and half turns about x or y mirror it.
#include <string>

#include "engine/render/drawable.h"
#include "engine/scene/reflection.h"

namespace eng {

/// A rectangle of pixels from the top-left corner of a picture; empty means all of it.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

template <>
struct FieldCodec<PixelRect> {
    static void read(PixelRect& v, const Json& j, LoadContext& c);
    static Json write(const PixelRect& v) { return Json::array({v.x, v.y, v.w, v.h}); }
};

class SpriteRenderer : public Drawable, public Tintable {
    ENG_COMPONENT(SpriteRenderer)
  public:
    std::string sprite;
    PixelRect region;
    Color color = Color::white();
    float pixelsPerUnit = 100;
    bool flipX = false, flipY = false;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    /// The four world corners (top-left, top-right, bottom-right, bottom-left) of a
    /// picture of that many pixels with that pivot.
    void worldCorners(int width, int height, Vec2 pivot, Vec2 (&out)[4]) const;
    void draw(DrawContext& ctx) override;

  private:
    // The picture last looked up, and for which name and cache.
    const SpriteInfo* picture_ = nullptr;
    std::string pictureName_;
    uint64_t pictureCache_ = 0;

  public:
    static void describe(TypeInfo<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite)
            .field("region", &SpriteRenderer::region)
            .field("color", &SpriteRenderer::color)
            .field("sortingOrder", &SpriteRenderer::sortingOrder)
            .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY);
    }
};

}  // namespace eng
