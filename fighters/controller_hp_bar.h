#pragma once
/// A health bar's trailing damage bar: it stays where it was for a second after the last
/// hit, then shrinks by one whole bar per second until it meets the real fill. When the
/// bar's object carries a slider and the real fill is a filled image, the fill shows the
/// slider's value as its fill amount.
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

class ControllerHPBar : public eng::Component {
    ENG_COMPONENT(ControllerHPBar)
  public:
    static constexpr float DAMAGED_HEATH_SHRINK_TIMER_MAX = 1;

    eng::Ref<eng::Image> MainHp;   // the bar's real fill
    eng::Ref<eng::Image> CloneHp;  // the trailing bar behind it
    float clone = 0;
    bool activel = false;
    float duration = 0.5f;               // seconds; authored but unused by the bar
    float damagedHealthShrinkTimer = 0;  // seconds left before the trailing bar moves
    float start_ = 0;                    // the real fill when the bar started
    eng::Ref<eng::Slider> slider;        // the bar's slider on the same object, taken at start

    /// A hit: the trailing bar waits a full second again.
    void attack();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<ControllerHPBar>& t);

  private:
    /// The real fill follows the slider's normalized value.
    void followSlider();
};
