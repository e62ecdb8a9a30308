#include "fighters/time_controller.h"

#include <algorithm>

#include "engine/scene/scene.h"

void TimeController::update() {
    const float s =
        scene().time().timeScale + (1 / slowndownLength) * scene().time().unscaledDeltaTime;
    scene().setTimeScale(std::clamp(s, 0.0f, 1.0f));
}

void TimeController::DoSlowmotion() {
    scene().setTimeScale(slowdownFactor);
}

// Meant to restore the 0.02 s physics step after a slow-motion burst; the loop's step is
// fixed at 0.02 s, so there is nothing left to restore. Nothing starts it.
eng::Routine TimeController::wait() {
    co_await eng::wait(timedelay);
}

void TimeController::describe(eng::TypeInfo<TimeController>& t) {
    t.field("slowdownFactor", &TimeController::slowdownFactor)
        .field("slowndownLength", &TimeController::slowndownLength)
        .field("timedelay", &TimeController::timedelay)
        .message("DoSlowmotion", &TimeController::DoSlowmotion);
}
