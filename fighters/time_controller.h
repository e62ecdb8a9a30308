#pragma once
/// Slow motion: `DoSlowmotion` drops the time scale to `slowdownFactor`, and every frame
/// the time scale climbs back toward 1 at 1 / `slowndownLength` per real second, whoever
/// lowered it.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class TimeController : public eng::Component {
    ENG_COMPONENT(TimeController)
  public:
    float slowdownFactor = 0.05f;
    float slowndownLength = 2;
    float timedelay = 0.1f;

    void DoSlowmotion();

    void update() override;

    static void describe(eng::TypeInfo<TimeController>& t);

  private:
    eng::Routine wait();
};
