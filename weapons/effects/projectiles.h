#pragma once
/// Single projectiles: each flies by setting (or pushing) its body along one of its axes
/// every frame and hurts through its side tag; they differ in what a contact does and in
/// how they end.
#include "weapons/effects/skill_effect.h"

/// Flies along its up axis; its first trigger contact with anything fades it out and
/// shows the explosion; ends after `timeTodestroy` seconds.
class Bullet : public SkillEffect {
    ENG_COMPONENT(Bullet)
  public:
    float timeTodestroy = 2;
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 0;
    eng::Ref<eng::Object> prefab;

    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<Bullet>& t);

  private:
    eng::Routine disableCollider();
};

/// One pellet of a shotgun blast: flies away from `parent` (whose tag it takes) and fades
/// at its first contact of any kind; ends `timeToDestroy` seconds after its first frame.
class BulletSG : public SkillEffect {
    ENG_COMPONENT(BulletSG)
  public:
    eng::Ref<eng::Object> parent;
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 200;
    float timeToDestroy = 1;
    eng::Ref<eng::Object> prefab;
    eng::Vec2 direction;

    void awake() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<BulletSG>& t);
};

/// Has no motion of its own; at its first foreign contact it explodes and is gone.
class Arrow : public SkillEffect {
    ENG_COMPONENT(Arrow)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<eng::Object> prefab;

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<Arrow>& t);
};

/// Flies straight along its right axis; nothing else (its end is up to its object).
class ElvenArrow : public SkillEffect {
    ENG_COMPONENT(ElvenArrow)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 0;

    void update() override;

    static void describe(eng::TypeInfo<ElvenArrow>& t);
};

/// Pushed backwards along its right axis; tagged like a weapon ("weapon" takes layer 8,
/// "weaponEnemy" layer 10); any contact ends it, except between two enemy weapons.
class DestroyBullet : public SkillEffect {
    ENG_COMPONENT(DestroyBullet)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 200;
    float timeToDestroy = 2;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<DestroyBullet>& t);
};

/// The rocket: flies straight and always ends in its explosion, at a contact with
/// anything but a skill of its own side, or `timeToDestroy` seconds after its first frame.
class DolaBulet : public SkillEffect {
    ENG_COMPONENT(DolaBulet)
  public:
    float force = 0;
    float timeToDestroy = 1;
    eng::Ref<eng::Object> prefabFX;
    eng::Ref<eng::Rigidbody2D> rigi;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<DolaBulet>& t);

  private:
    eng::Routine waitToExplode();
    void blowUp();
    bool timerStarted_ = false;
};

/// A marker for effects launched to the right; it does nothing by itself.
class fireToRight : public SkillEffect {
    ENG_COMPONENT(fireToRight)
  public:
    eng::Ref<eng::Rigidbody2D> rigi;
    float force = 0;

    static void describe(eng::TypeInfo<fireToRight>& t);
};

/// Counts `timeToDestroy` down by the frame time and ends its object at 0.
class destroyer : public SkillEffect {
    ENG_COMPONENT(destroyer)
  public:
    float timeToDestroy = 1;

    void update() override;

    static void describe(eng::TypeInfo<destroyer>& t);
};
