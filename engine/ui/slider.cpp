/*
 * Holds a number within limits, shows it through a fill and a handle, and tells listeners when it
 * changes. Drags go through setValue() like any other caller, so clamping, redrawing and notifying
 * happen in one place.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"

namespace eng {

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = minValue;
    // std::clamp needs ordered bounds, and the limits may be given in reverse. NaN is replaced
    // first because clamping would let it through.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return clampValue(value_);
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return std::fabs(range) < 1e-9f ? 0 : (value() - minValue) / range;
}

void Slider::setValue(float v) {
    // Compared after clamping, so dragging on past an end does not notify again. The visuals are
    // refreshed either way.
    const float old = value();
    value_ = clampValue(v);
    updateVisuals();
    if (value_ == old) return;
    // Iterating over a copy lets a listener add or remove listeners without invalidating the loop.
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners) fn(value_);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        // A filled picture shows the value as its fill amount and keeps its rectangle, so
        // whatever reads the fill amount (a trailing damage bar) sees the value too.
        Image* img = f->getComponent<Image>();
        if (img && img->imageType == Image::Type::Filled) {
            img->setFillAmount(n);
        } else {
            f->anchorMin.x = 0;
            // The anchors are fractions of the parent's width, so a value of 25 in 0 to 100 ends
            // the fill at 0.25.
            f->anchorMax.x = n;
        }
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = n;
}

int Slider::addListener(std::function<void(float)> listener) {
    const int id = nextId_++;
    // An empty function is not stored, as calling it would throw; its id is still used up and
    // removing it does nothing.
    if (listener) listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Slider::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Slider::pointerDrag(const PointerEvent& e) {
    const RectTransform* r = getComponent<RectTransform>();
    if (!r) return;
    const float lo = r->rectMin().x, hi = r->rectMax().x;
    if (hi <= lo) return;
    const float t = std::clamp((e.local.x - lo) / (hi - lo), 0.0f, 1.0f);
    // Limits 10 to 20 with the pointer three quarters along give 17.5, before any rounding to
    // whole numbers.
    setValue(minValue + (maxValue - minValue) * t);
}

}  // namespace eng
