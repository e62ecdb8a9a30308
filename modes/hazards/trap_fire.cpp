#include "modes/hazards/trap_fire.h"

#include "engine/scene/scene.h"

void TrapFire::start() {
    show(true);
    CloneTime = TimeToActive;
}

void TrapFire::update() {
    TimeToActive -= scene().time().deltaTime;
    // One return per time out: a second routine would light the flame again a frame
    // after the first and cut the next off-time short.
    if (TimeToActive <= 0 && !waiting_) {
        show(false);
        waiting_ = true;
        startRoutine(wait());
    }
}

void TrapFire::onDisable() {
    // Switching the jet off drops the routine; the next update starts another.
    waiting_ = false;
}

eng::Routine TrapFire::wait() {
    co_await eng::wait(TimeToHide);
    TimeToActive = CloneTime;
    show(true);
    waiting_ = false;
}

void TrapFire::show(bool burning) {
    if (Fire) Fire->setActive(burning);
}

void TrapFire::describe(eng::TypeInfo<TrapFire>& t) {
    t.ref("Fire", &TrapFire::Fire)
        .field("TimeToActive", &TrapFire::TimeToActive)
        .field("TimeToHide", &TrapFire::TimeToHide)
        .field("CloneTime", &TrapFire::CloneTime);
}
