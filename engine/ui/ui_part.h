#pragma once
/// The common base of the toolkit's components, so that the layout pass tells what a
/// component is with one cast.
#include "engine/scene/component.h"

namespace eng {

class UIPart : public Component {
  public:
    enum class Kind { Rect, Graphic, Control, Layout };
    explicit UIPart(Kind k) : uiKind(k) {}
    const Kind uiKind;
};

}  // namespace eng
