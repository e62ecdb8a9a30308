#pragma once
/// Effects that fling the fighter who used them through the joystick drive: a "skillP"
/// effect drives player 1, a "skillE" one player 2 (and so no fighter in a battle without
/// a second human player).
#include "weapons/effects/skill_effect.h"

class Pull;

/// The machete: flies along `test` and carries its fighter in one or more modes:
/// `checkForward` drags it along, `checkMulti` reverses the blade every 0.75 s with a kick
/// up or forwards, `checkRotat` swings it round a circle. Unless in the multi mode it
/// explodes and ends at a foreign contact; it ends after `timeToDestroy` seconds.
class MacheteBullet : public SkillEffect {
    ENG_COMPONENT(MacheteBullet)
  public:
    float force = 0;
    float timeToDestroy = 5;
    bool checkMulti = false, checkForward = false, checkRotat = false;
    float timeToChange = 0.75f;
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<Pull> pull;
    eng::Ref<eng::Object> prefab;
    eng::Vec3 test, test1;
    float timeToRotation = 0;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    /// The swing direction `checkRotat` drives with, `t` seconds into the swing.
    static eng::Vec2 circleDirection(float t);

    static void describe(eng::TypeInfo<MacheteBullet>& t);
};

/// The upgraded machete: flies for `timeToChange` seconds or until a foreign contact, then
/// stops and drags its fighter along its right axis; ends after `timeToDestroy` seconds.
class UpdateMacheteBullet : public SkillEffect {
    ENG_COMPONENT(UpdateMacheteBullet)
  public:
    float force = 0;
    float timeToDestroy = 5;
    float timeToChange = 2;
    float forceDrag = 0;
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<Pull> pull;
    eng::Vec3 test;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;

    static void describe(eng::TypeInfo<UpdateMacheteBullet>& t);

  private:
    void stopAndDrag();
};

/// The flying saw: drives its fighter in a new random direction every second and ends,
/// stopping its sound, after `timeToDestroy` seconds.
class tobiSawEffect : public SkillEffect {
    ENG_COMPONENT(tobiSawEffect)
  public:
    float timeToDestroy = 5;
    float timeToChange = 1;
    eng::Ref<Pull> pull;
    eng::Vec2 test;
    std::string nameSound;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<tobiSawEffect>& t);

  private:
    eng::Routine waitToDestroy();
};
