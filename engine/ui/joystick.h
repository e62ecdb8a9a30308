#pragma once
/// An on-screen stick. A pointer pressed on its area drags the knob; the axes are the
/// knob's offset from the centre as a fraction of the area's half size, each in [-1, 1]
/// and together at most 1 long. Released, it springs back to 0. Without a pointer the
/// stick reads its key or pad binding, and otherwise the axes set by `setAxes` (scripts).
#include "engine/ui/selectable.h"

namespace eng {

class Joystick : public Selectable {
    ENG_COMPONENT(Joystick)
  public:
    Ref<RectTransform> handle;  // the knob
    float handleRange = 1;      // how far the knob travels, in half sizes of the area
    float deadZone = 0;         // pushes shorter than this read 0

    float horizontal() const { return direction().x; }
    float vertical() const { return direction().y; }
    Vec2 direction() const;
    bool dragged() const { return dragged_; }

    /// Scripted axes, each clamped to [-1, 1]; they hold until changed.
    void setAxes(float x, float y);
    /// What the key or pad binding reads this frame (set by the input layer).
    void setDeviceAxes(Vec2 v);

    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool over) override;
    void onDisable() override;
    /// Puts the knob where the axes say.
    void updateHandle();

    static void describe(TypeInfo<Joystick>& t) {
        describeSelectable(t);
        t.ref("handle", &Joystick::handle)
            .field("handleRange", &Joystick::handleRange)
            .field("deadZone", &Joystick::deadZone);
    }

  private:
    Vec2 pointerAxes_, deviceAxes_, scriptAxes_;
    bool dragged_ = false;
};

}  // namespace eng
