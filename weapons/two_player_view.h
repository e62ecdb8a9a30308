#pragma once
/// The two-player mode as the weapon hands see it: the HUD's skill and throw/pick buttons
/// of both players, which the hands wire at start, and the arena's drop markers, which
/// player 1's pick-up hides. The mode's HUD and arena controller are these; the hands
/// need nothing else of them.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Button;
}  // namespace eng

class PvpButtons : public eng::Component {
  public:
    eng::Ref<eng::Button> P1Skill, P1Thow, P2Skill, P2Thow;
};

/// An interface, not a component: the arena's controller is a component with other such
/// views of itself.
class DropMarkers {
  public:
    virtual ~DropMarkers() = default;
    /// Hides the markers shown at the last drop.
    virtual void hideDropMarkers() = 0;
};
