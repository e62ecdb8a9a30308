#pragma once
/// A flame jet: `Fire` burns for `CloneTime` seconds, goes out for `TimeToHide` seconds and
/// burns again, for ever, starting with burning. The harm is done by the "trap" colliders
/// under `Fire`, which go with it.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class TrapFire : public eng::Component {
    ENG_COMPONENT(TrapFire)
  public:
    eng::Ref<eng::Object> Fire;
    float TimeToActive = 0;  // seconds of burning left
    float TimeToHide = 0;    // seconds the flame stays out
    float CloneTime = 0;     // the burning time, taken from TimeToActive at start

    void start() override;
    void update() override;
    void onDisable() override;

    static void describe(eng::TypeInfo<TrapFire>& t);

  private:
    eng::Routine wait();
    void show(bool burning);
    bool waiting_ = false;  // the flame is out and its return is on the way
};
