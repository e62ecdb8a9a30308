#pragma once
/// Controls the pointer can press: buttons, sliders, joysticks. A control takes pointer
/// events only while it is interactable, enabled and its object active; its target
/// graphic shows the state through a tint (normal, pressed, disabled).
#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace eng {

struct PointerEvent {
    int64_t id = 0;  // -1 the mouse, otherwise a finger
    Vec2 screen;     // pixels
    Vec2 local;      // in the control's rectangle, relative to its pivot, canvas units
};

class Selectable : public UIPart {
  public:
    Selectable() : UIPart(Kind::Control) {}
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{200, 200, 200, 1};
    Color disabledColor{200, 200, 200, 0.5f};
    /// The graphic tinted by the state; the image on the same object when empty.
    Ref<Graphic> targetGraphic;
    /// The key and pad action that works this control ("skill", "move"), empty for none.
    std::string binding;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_ > 0; }

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    /// `over`: the pointer was released over the control.
    virtual void pointerUp(const PointerEvent&, bool /*over*/) {}

    /// Sets the target graphic's tint from the state.
    void refreshTint();

  protected:
    template <class T>
    static void describeSelectable(TypeInfo<T>& t) {
        t.field("interactable", &Selectable::interactable)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor)
            .ref("targetGraphic", &Selectable::targetGraphic)
            .field("binding", &Selectable::binding);
    }

  private:
    friend class UISystem;
    /// Tints `g` (the target graphic, or the object's own) from the state.
    void applyTint(Graphic* g);
    int pressed_ = 0;  // pointers holding it down
};

}  // namespace eng
