#pragma once
/// The general-purpose skill projectile: flies along its right axis, explodes on its first
/// contact with anything but its own side, and ends `timeToDestroy` seconds after its
/// first frame. It takes its side's layer when it starts, and so does its explosion.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

namespace eng {
class Rigidbody2D;
struct Collision;
}  // namespace eng

class SkillBulletOnGun : public eng::Component {
    ENG_COMPONENT(SkillBulletOnGun)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 200;             // speed factor: units per second = force × frame step × 5
    float timeToDestroy = 2;       // seconds before the projectile is removed
    eng::Ref<eng::Object> prefab;  // explosion template, optional

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<SkillBulletOnGun>& t);

  private:
    eng::Routine waitToDestroy();
};
