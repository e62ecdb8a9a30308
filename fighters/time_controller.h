#pragma once
/// Slow motion: `DoSlowmotion` drops the time scale to `slowdownFactor`, and every frame
/// the time scale climbs back toward 1 at 1 / `slowndownLength` per real second, whoever
/// lowered it.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class TimeController : public eng::Component {
    ENG_COMPONENT(TimeController)
  public:
    float slowdownFactor =
        0.05f;                  // time scale during the slow motion (a fraction of real time, 0-1)
    float slowndownLength = 2;  // seconds of real time to return to full speed
    float timedelay = 0.1f;     // seconds (scaled) of the restore wait, which nothing starts

    void DoSlowmotion();

    void update() override;

    static void describe(eng::TypeInfo<TimeController>& t);

  private:
    eng::Routine wait();
};
