/*
 * Works out where a rectangle lies in its parent and maps points between local and screen space.
 * place() derives size and pivot position from the anchors; the position and size setters run that
 * sum backwards, using the parent size kept from the last layout.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace eng {

Xform2 Xform2::inverse() const {
    const float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse. The all-zero map avoids the division and
    // sends every point to the origin.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Xform2::scale() const {
    return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d));
}

Xform2 Xform2::rotate(float degrees) {
    const float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

RectPlacement RectTransform::place(Vec2 parentSize, Vec2 parentPivot) const {
    const Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vec2 lo{parentMin.x + anchorMin.x * parentSize.x,
                  parentMin.y + anchorMin.y * parentSize.y};
    const Vec2 hi{parentMin.x + anchorMax.x * parentSize.x,
                  parentMin.y + anchorMax.y * parentSize.y};
    RectPlacement p;
    // With a parent 200 wide, pivot 0.5, anchors 0 and 1 and a size delta of -20, lo is -100, hi
    // is 100 and the width is 180.
    p.size = {hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    p.pivotInParent = {lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return p;
}

Vec3 RectTransform::localPosition() const {
    const Vec2 p = place(parentSize_, parentPivot_).pivotInParent;
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::setLocalPosition(Vec3 p) {
    const Vec3 now = localPosition();
    // Moving by the difference leaves the anchors' share of the position alone, so it need not be
    // solved for. z is ignored.
    anchoredPosition += Vec2{p.x - now.x, p.y - now.y};
}

void RectTransform::setSize(Vec2 size) {
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parentSize_.x,
                 size.y - (anchorMax.y - anchorMin.y) * parentSize_.y};
    // Stored at once, so rectSize() and the corners agree with the new size before the next
    // layout.
    size_ = size;
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
    const Vec2 l = screenToLocal(p);
    const Vec2 lo = rectMin(), hi = rectMax();
    return l.x >= lo.x && l.x <= hi.x && l.y >= lo.y && l.y <= hi.y;
}

}  // namespace eng
