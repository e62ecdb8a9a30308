/*
 * Keeps the axes of an on-screen stick from three sources, pointer, key or pad binding, and
 * script, each in its own vector so that one never overwrites another. The pointer methods turn a
 * drag into axes and move the knob; direction() chooses the source to report on every call.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

namespace eng {

namespace {
Vec2 clampAxes(Vec2 v) {
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}
}  // namespace

Vec2 Joystick::direction() const {
    // A held pointer wins even when it reads 0, so a thumb resting in the dead zone masks the
    // keys. Device axes win only while non-zero.
    if (dragged_) return pointerAxes_;
    if (deviceAxes_ != Vec2{}) return deviceAxes_;
    return scriptAxes_;
}

void Joystick::setAxes(float x, float y) {
    scriptAxes_ = clampAxes({x, y});
}

void Joystick::setDeviceAxes(Vec2 v) {
    deviceAxes_ = clampAxes(v);
}

void Joystick::pointerDown(const PointerEvent& e) {
    dragged_ = true;
    pointerDrag(e);
}

void Joystick::pointerDrag(const PointerEvent& e) {
    const RectTransform* r = getComponent<RectTransform>();
    if (!r || !dragged_) return;
    const Vec2 lo = r->rectMin(), hi = r->rectMax();
    const Vec2 half = (hi - lo) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // Taking the centre from the corners makes any pivot work. In a 200 by 100 area, 50 right and
    // 25 up of the centre reads {0.5, 0.5}.
    const Vec2 centre = (lo + hi) * 0.5f;
    Vec2 v{(e.local.x - centre.x) / half.x, (e.local.y - centre.y) / half.y};
    // Scaling the whole vector keeps its direction: {3, 4} becomes {0.6, 0.8}.
    if (v.length() > 1) v = v.normalized();
    if (v.length() < deadZone) v = {};
    pointerAxes_ = clampAxes(v);
    updateHandle();
}

void Joystick::pointerUp(const PointerEvent&, bool) {
    dragged_ = false;
    pointerAxes_ = {};
    updateHandle();
}

void Joystick::onDisable() {
    dragged_ = false;
    pointerAxes_ = {};
    deviceAxes_ = {};
}

void Joystick::updateHandle() {
    RectTransform* h = handle.get();
    const RectTransform* r = getComponent<RectTransform>();
    if (!h || !r) return;
    const Vec2 half = r->rectSize() * 0.5f;
    const Vec2 d = direction();
    h->anchoredPosition = {d.x * half.x * handleRange, d.y * half.y * handleRange};
}

}  // namespace eng
