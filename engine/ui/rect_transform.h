#pragma once
/// User-interface rectangles. A rectangle is placed in its parent's rectangle by two
/// anchors (fractions of the parent's size: equal anchors pin a point, different anchors
/// stretch), a pivot (the fraction of its own size that sits at the anchored position),
/// the anchored position and the size delta (its size beyond the anchors' span). The
/// object's local scale and z rotation apply about the pivot. Units are canvas units,
/// y up.
#include "engine/render/drawable.h"
#include "engine/scene/reflection.h"
#include "engine/ui/ui_part.h"

namespace eng {

/// A 2-D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Xform2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Xform2 operator*(const Xform2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Xform2 inverse() const;
    /// Screen pixels per local unit (the mean of the two axes' stretch).
    float scale() const;
    static Xform2 translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Xform2 scaleBy(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Xform2 rotate(float degrees);
};

/// Where a rectangle lands in a parent rectangle of `parentSize` whose pivot is at
/// `parentPivot`: its size, and its pivot point relative to the parent's pivot point.
struct RectPlacement {
    Vec2 size;
    Vec2 pivotInParent;
};

class RectTransform : public UIPart, public Placement {
    ENG_COMPONENT(RectTransform)
  public:
    RectTransform() : UIPart(Kind::Rect) {}
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    RectPlacement place(Vec2 parentSize, Vec2 parentPivot) const;

    /// Uniform or per-axis scale: the object's local scale.
    Vec3 scale() const { return transform().localScale(); }
    void setScale(Vec3 s) { transform().setLocalScale(s); }
    void setScale(float s) { transform().setLocalScale({s, s, s}); }
    /// The pivot's place relative to the parent's pivot, for the parent's size at the last
    /// layout; setting it moves the anchored position by the difference.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    /// Sets the size delta so that the rectangle has this size in its parent as last laid
    /// out, anchors kept.
    void setSize(Vec2 size);

    // The last layout (valid after the user interface was laid out this frame).
    Vec2 rectSize() const { return size_; }
    /// Local space (origin at the pivot, y up) to screen pixels.
    const Xform2& toScreen() const { return toScreen_; }
    /// The rectangle's corners in its local space.
    Vec2 rectMin() const { return {-pivot.x * size_.x, -pivot.y * size_.y}; }
    Vec2 rectMax() const { return {(1 - pivot.x) * size_.x, (1 - pivot.y) * size_.y}; }
    /// True when the screen point lies inside the rectangle as last laid out.
    bool containsScreenPoint(Vec2 p) const;
    /// The screen point in local units, relative to the pivot.
    Vec2 screenToLocal(Vec2 p) const { return toScreen_.inverse().apply(p); }

    Vec2 placedPosition() const override { return anchoredPosition; }
    void setPlacedPosition(Vec2 p) override { anchoredPosition = p; }

    static void describe(TypeInfo<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }

  private:
    friend class UISystem;
    Vec2 size_;
    Vec2 parentSize_;
    Vec2 parentPivot_{0.5f, 0.5f};
    Xform2 toScreen_;
};

}  // namespace eng
