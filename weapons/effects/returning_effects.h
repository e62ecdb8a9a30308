#pragma once
/// Effects whose path is not a straight line: the boomerang that turns back to its side's
/// fighter, the mace head pulled back on its joint, the paper plane that curves one way at
/// random and the scythe that grows and spins ever faster.
#include "engine/physics/joints.h"
#include "weapons/effects/skill_effect.h"

namespace eng {
}

/// Pushed forward until its first foreign contact, then flies straight back to the first
/// fighter of its side (harmless 0.1 s after turning) and is caught there; ends after
/// `timeToDestroy` seconds either way.
class BoomerangEffect : public SkillEffect {
    ENG_COMPONENT(BoomerangEffect)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    float timeToDestroy = 10;
    eng::Ref<eng::Object> target;
    float force = 0;
    bool checkGoBack = false;
    eng::Vec2 pos;
    bool checkEnemy = false;

    /// Turns back, as a foreign contact does.
    void Boom();

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<BoomerangEffect>& t);

  private:
    eng::Routine disarm();
};

/// The mace head flies out along the effect's right axis for `timeToback` seconds or until
/// a foreign contact, then its distance joint pulls it back (harmless to solid things) and
/// the effect ends `timeToDestroy` seconds later.
class HoloMaceEffect : public SkillEffect {
    ENG_COMPONENT(HoloMaceEffect)
  public:
    eng::Ref<eng::Object> mainWeapon;
    float force = 0;
    bool checkToBack = false;
    float timeToback = 5;
    float timeToDestroy = 1;
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<eng::Collider> coll;
    eng::Ref<eng::DistanceJoint2D> distanceJ;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<HoloMaceEffect>& t);

  private:
    void pullBack();
};

/// Flies straight for `NewTimeToChange` seconds, then curves one way (chosen at random)
/// until its turn time runs out; explodes at a foreign contact; ends `timeToDestroy`
/// seconds after its first frame.
class PaperPlane : public SkillEffect {
    ENG_COMPONENT(PaperPlane)
  public:
    float newForce = 10;
    float NewspeedRotation = 0;
    float NewTimeToChange = 0.5f;
    float NewTimeToStopRotate = 1;
    int choice = 0;
    float timeToDestroy = 2;
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<eng::Object> prefab;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<PaperPlane>& t);
};

/// Grows to `scaleWant`, then plays its sound once and spins ever faster until its life
/// `timeLife` ends.
class DarkinScytheEffect : public SkillEffect {
    ENG_COMPONENT(DarkinScytheEffect)
  public:
    float scaleWeapon = 2;
    float scaleWant = 2;
    float forceRotation = 2;
    float AxisZ = 0;
    eng::Vec3 test;
    float timeLife = 1;
    eng::Ref<eng::Object> weaponClone;
    std::string nameSound;
    float cloneTimeVirtual = 3;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<DarkinScytheEffect>& t);

  private:
    eng::Routine playLater();
};
