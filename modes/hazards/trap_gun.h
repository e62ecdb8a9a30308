#pragma once
/// A gun that fires on a timer: every `cloneTime` seconds (the first shot `timeToFire`
/// seconds after it starts) a copy of `prefab` appears at `FirePoint`, turned as
/// `FirePoint` is, as a child of the gun. The projectile's template says what it does;
/// `TrapBullet` is the usual one.
#include "engine/scene/reflection.h"

namespace eng {
class Collider;
class Rigidbody2D;
}  // namespace eng

class TrapGun : public eng::Component {
    ENG_COMPONENT(TrapGun)
  public:
    eng::Ref<eng::Object> FirePoint;  // muzzle position and rotation; the gun's own when unset
    eng::Ref<eng::Object> prefab;     // the projectile template
    float timeToFire = 0;             // seconds until the next shot
    float cloneTime = 0;              // the firing interval, taken from timeToFire at start

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<TrapGun>& t);
};

/// A gun's projectile: flies along its right axis at `speed` units per second, hurts
/// through its "trap" tag, and ends at its first touch of something solid (a limb, a
/// wall, the floor) or after `timeToDestroy` seconds. Trigger areas it passes through.
class TrapBullet : public eng::Component {
    ENG_COMPONENT(TrapBullet)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;  // the own body when unset
    float speed = 8;
    float timeToDestroy = 3;

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<TrapBullet>& t);
};
