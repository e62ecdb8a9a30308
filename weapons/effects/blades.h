#pragma once
/// Thrown and spinning blades. They spin about the view axis every frame; those that fly
/// turn harmless when they touch their own fighter, and leave play when they reach the
/// ground, as each class says.
#include "weapons/effects/skill_effect.h"

/// A thrown dagger: flies along its right axis while its blade spins; touching its own
/// fighter makes it harmless, touching the ground switches it off; ends after
/// `timeToDestroy` seconds.
class Dagger : public SkillEffect {
    ENG_COMPONENT(Dagger)
  public:
    float speed = 500;
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 200;
    float timeToDestroy = 2;
    eng::Ref<eng::Object> bullet;  // the blade picture that spins

    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<Dagger>& t);
};

/// The sickle blade: spins itself while flying along its turning right axis, so it flies a
/// circle (wider with more `force`, tighter with more `speed`); the ground ends it.
class KopisBullet : public SkillEffect {
    ENG_COMPONENT(KopisBullet)
  public:
    float speed = 0;
    float force = 0;
    float timeToDestroy = 2;
    eng::Ref<eng::Rigidbody2D> rigi;

    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<KopisBullet>& t);
};

/// Spins where it was made on a kinematic body; contacts as the dagger's.
class NunchakuBullet : public SkillEffect {
    ENG_COMPONENT(NunchakuBullet)
  public:
    float speed = 0;
    float timeToDestroy = 2;
    eng::Ref<eng::Rigidbody2D> rigi;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<NunchakuBullet>& t);
};

/// Spins on a kinematic body; when it leaves a player weapon's trigger area it rides on
/// that weapon. A blade that is going (its object or the weapon's being removed or
/// deactivated, whose contacts end then too) stays where it is.
class MarnumRotation : public SkillEffect {
    ENG_COMPONENT(MarnumRotation)
  public:
    float speed = 0;
    float timeToDestroy = 2;
    eng::Ref<eng::Rigidbody2D> rigi;

    void start() override;
    void update() override;
    void onTriggerExit(eng::Collider& other) override;

    static void describe(eng::TypeInfo<MarnumRotation>& t);
};

/// Sits on `follow` and spins; gone once `follow` is.
class ShurikenRotation : public SkillEffect {
    ENG_COMPONENT(ShurikenRotation)
  public:
    eng::Ref<eng::Object> follow;
    float speed = 0;

    void update() override;

    static void describe(eng::TypeInfo<ShurikenRotation>& t);
};

/// Spins counter-clockwise for `timeToStop` seconds, then stands still.
class BattleAxeRotation : public SkillEffect {
    ENG_COMPONENT(BattleAxeRotation)
  public:
    float duration = 0.5f;
    float timeToStop = 1;

    void update() override;

    static void describe(eng::TypeInfo<BattleAxeRotation>& t);
};
