#pragma once
/// A health bar's trailing damage bar: it stays where it was for a second after the last
/// hit, then shrinks by one whole bar per second until it meets the real fill.
#include "engine/ui/image.h"

class ControllerHPBar : public eng::Component {
    ENG_COMPONENT(ControllerHPBar)
  public:
    static constexpr float DAMAGED_HEATH_SHRINK_TIMER_MAX = 1;

    eng::Ref<eng::Image> MainHp;   // the bar's real fill
    eng::Ref<eng::Image> CloneHp;  // the trailing bar behind it
    float clone = 0;
    bool activel = false;
    float duration = 0.5f;
    float damagedHealthShrinkTimer = 0;  // time left before the trailing bar moves
    float start_ = 0;                    // the real fill when the bar started

    /// A hit: the trailing bar waits a full second again.
    void attack();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<ControllerHPBar>& t);
};
