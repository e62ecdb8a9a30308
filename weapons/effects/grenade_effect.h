#pragma once
/// The grenade: flies harmless (untagged) while pushed forward, stops pushing at its first
/// foreign contact, and when its fuse runs out takes its side back, swaps its own box for
/// the blast circle, shows the explosion and ends `timeToDestroyAffterBoom` seconds later.
/// Without an explosion template it never explodes.
#include "weapons/effects/skill_effect.h"

namespace eng {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace eng

class GrenadeEffect : public SkillEffect {
    ENG_COMPONENT(GrenadeEffect)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<eng::Object> prefab;
    std::string nameTag;
    eng::Ref<eng::BoxCollider2D> box1;
    eng::Ref<eng::CircleCollider2D> box2;
    float force = 0;
    float timeToDestroyAffterBoom = 0.5f;
    float timeToBoom = 2;
    eng::Ref<eng::SpriteRenderer> sprite;
    std::string nameSource;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<GrenadeEffect>& t);

  private:
    void boom();
};
