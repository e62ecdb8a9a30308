/*
 * Chooses a control's tint from its state and puts it on the target graphic, or on the object's
 * own when none is set.
 */
#include "engine/ui/selectable.h"

namespace eng {

void Selectable::refreshTint() {
    Graphic* g = targetGraphic.get();
    applyTint(g ? g : getComponent<Graphic>());
}

void Selectable::applyTint(Graphic* g) {
    if (!g) return;
    // Disabled outranks pressed, so a control switched off while held looks disabled.
    g->setStateTint(!interactable || !enabled() ? disabledColor
                    : isPressed()               ? pressedColor
                                                : normalColor);
}

}  // namespace eng
