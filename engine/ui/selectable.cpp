#include "engine/ui/selectable.h"

namespace eng {

void Selectable::refreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) g = getComponent<Graphic>();
    if (!g) return;
    g->setStateTint(!interactable || !enabled() ? disabledColor
                    : isPressed()               ? pressedColor
                                                : normalColor);
}

}  // namespace eng
