#pragma once
/// Effects that strike an area: a spinning clone and a pushed charge that blow up, a
/// meteor falling from the sky onto a point near its target, an upright lightning strike
/// and a growing sound wave.
#include "weapons/effects/skill_effect.h"

/// Flies (spinning at a random rate) until its first foreign contact, or until its timer
/// with `exploreNow`; then hides `Clone`, stops, shows the explosion and ends
/// `timeToDestroyAffterBoom` seconds later. It hurts from its first frame.
class HideClone : public SkillEffect {
    ENG_COMPONENT(HideClone)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<eng::Object> prefab;
    eng::Ref<eng::Object> Clone;
    float force = 0;
    float forceRotate = 0, forceRotateMin = 0, forceRotateMax = 0;
    float timeToDestroyAffterBoom = 0.5f;
    bool exploreNow = false;
    float activelExploreNow = 2;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<HideClone>& t);

  private:
    void boom();
};

/// A charge pushed along its right axis that ends after `timeToDestroy` seconds. A foreign
/// contact shows the explosion and hides the sprite; with a companion `CLone` it also
/// stops, hides the companion and explodes no more.
class Force : public SkillEffect {
    ENG_COMPONENT(Force)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    float timeToDestroy = 0;
    float force = 0;
    eng::Ref<eng::Object> prefab;
    eng::Ref<eng::Object> CLone;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<Force>& t);
};

/// A meteor: starts at the top of the world, (0, 40), is pulled towards `EndPoint` (moved
/// sideways at random when it is made) and blows up at its first contact with anything
/// but the sky and skills; both sides' meteors share layer 14.
class MeteoEffect : public SkillEffect {
    ENG_COMPONENT(MeteoEffect)
  public:
    eng::Ref<eng::Object> StartPoint, EndPoint, parent;
    eng::Ref<eng::Object> prefab;
    float timeToDestoy = 0;
    float force = 0;
    eng::Ref<eng::Rigidbody2D> rigi;
    float minRandomX = 0, maxRandomX = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    /// A meteor falls through the arena's ceiling on a trigger collider: its overlaps
    /// count as contacts.
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<MeteoEffect>& t);

  private:
    void strike(const eng::Object* other);
};

/// An upright strike: keeps no rotation whatever its parent does and ends after
/// `timeToDestoy` seconds.
class Lightning : public SkillEffect {
    ENG_COMPONENT(Lightning)
  public:
    float timeToDestoy = 0;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<Lightning>& t);
};

/// The sound wave: flies forward growing by 2 units of scale a second, fades out over
/// `duration` from two thirds of its life, stops hitting once `timeToattack` is used up by
/// trigger contacts, and ends after `timeToDestroy` seconds.
class ElkhartTrumpetSounds : public SkillEffect {
    ENG_COMPONENT(ElkhartTrumpetSounds)
  public:
    float x = 0, y = 0, z = 0;
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 200;
    float timeToDestroy = 3.5f;
    float timeToHide = 0;
    float duration = 0.5f;
    float timeToattack = 0.2f;
    eng::Ref<eng::SpriteRenderer> clone, clone1, clone2;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<ElkhartTrumpetSounds>& t);

  private:
    eng::Routine fade();
    bool fading_ = false;
};
