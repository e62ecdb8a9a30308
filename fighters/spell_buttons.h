#pragma once
/// The four power buttons of a control layout, as the fighter sees them: the fighter puts
/// its spells on them at start. The button set of the weapons module (`SetSkillController`)
/// is one; the fighter needs nothing else of it.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
}  // namespace eng

class SpellButtons : public eng::Component {
  public:
    eng::Ref<eng::Button> spell1, spell2, spell3, spell4;
};
