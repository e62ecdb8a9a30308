#pragma once
/// A straight line between two points (world points, or the object's local points when
/// `useWorldSpace` is off), `width` world units wide; shown while enabled.
#include "engine/render/drawable.h"
#include "engine/scene/reflection.h"

namespace eng {

class LineRenderer : public Drawable, public Tintable {
    ENG_COMPONENT(LineRenderer)
  public:
    Vec3 start, end;
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;

    /// Index 0 is the start, 1 the end; other indices are ignored.
    void setPosition(int index, Vec3 p) {
        if (index == 0) start = p;
        if (index == 1) end = p;
    }
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    void draw(DrawContext& ctx) override;

    static void describe(TypeInfo<LineRenderer>& t) {
        t.field("start", &LineRenderer::start)
            .field("end", &LineRenderer::end)
            .field("width", &LineRenderer::width)
            .field("color", &LineRenderer::color)
            .field("useWorldSpace", &LineRenderer::useWorldSpace)
            .field("sortingOrder", &LineRenderer::sortingOrder);
    }
};

}  // namespace eng
