#pragma once
/// A value between `minValue` and `maxValue` shown by a fill rectangle that stretches
/// from the left to the value, or, when the fill rectangle carries a filled image, by that
/// image's fill amount (and a handle placed at it). Dragging sets the value while the
/// slider is interactable.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace eng {

class Slider : public Selectable {
    ENG_COMPONENT(Slider)
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const;
    /// Clamped to [minValue, maxValue] (rounded when `wholeNumbers`); listeners hear a change.
    void setValue(float v);
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    /// Places the fill (or sets its filled image's fill amount) and the handle for the
    /// current value.
    void updateVisuals();

    int addListener(std::function<void(float)> listener);
    void removeListener(int id);

    void pointerDown(const PointerEvent& e) override { pointerDrag(e); }
    void pointerDrag(const PointerEvent& e) override;

    static void describe(TypeInfo<Slider>& t) {
        describeSelectable(t);
        t.field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .field("value", &Slider::value_)
            .ref("fillRect", &Slider::fillRect)
            .ref("handleRect", &Slider::handleRect);
    }

  private:
    float clampValue(float v) const;
    float value_ = 0;
    std::vector<std::pair<int, std::function<void(float)>>> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
