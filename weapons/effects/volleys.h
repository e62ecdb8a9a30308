#pragma once
/// Effects that release several projectiles of their own side: at once (the shotgun's
/// pellets), each at its own delay (the minigun's bullets, the crossbow's three arrows) or
/// as copies of a template on a beat (the sandal volley).
#include <vector>

#include "weapons/effects/skill_effect.h"

/// Gives its pellets (inactive children) its tag and lets them go when it is created; ends
/// after `timeToDestroy` seconds, pellets included.
class ShotgunBullet : public SkillEffect {
    ENG_COMPONENT(ShotgunBullet)
  public:
    std::vector<eng::Ref<eng::Object>> bullets;
    float timeToDestroy = 1;

    void awake() override;
    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<ShotgunBullet>& t);

  private:
    void release();
};

/// One bullet of a `ShootBulletMul` and the seconds before it is released.
struct bullets {
    eng::Ref<eng::Object> bullet;
    float timeToFire = 0;

    static void describe(eng::StructInfo<bullets>& s);
};

/// Releases each bullet at its delay and keeps driving every released bullet along its own
/// right axis; ends, with them, `timeToDestroy` seconds after its first frame.
class ShootBulletMul : public SkillEffect {
    ENG_COMPONENT(ShootBulletMul)
  public:
    std::vector<bullets> B;
    float force = 0;
    float timeToDestroy = 2;

    void awake() override;
    void update() override;

    static void describe(eng::TypeInfo<ShootBulletMul>& t);
};

/// Fires `numberFire` copies of `prefab` from its own place, `timeDelay` apart (the first
/// after 0.1 s with `checkM24`), flashing `VFX` with each; ends `timeToDestroy` seconds
/// after the burst, firing on at its beat until then.
class SandalMul : public SkillEffect {
    ENG_COMPONENT(SandalMul)
  public:
    float timeToDestroy = 0.5f;
    int numberFire = 0;
    float timeDelay = 0;
    float timeDelayClone = 0;
    int sum = 0;
    bool checkM24 = false;
    eng::Ref<eng::Object> prefab;
    eng::Ref<eng::Object> VFX;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<SandalMul>& t);

  private:
    eng::Routine hideVFX();
};

/// Gives its three arrows (inactive children) its tag and releases each at its own delay;
/// ends, with them, `timeToDestroy` seconds after its first frame.
class CrossBowArrow : public SkillEffect {
    ENG_COMPONENT(CrossBowArrow)
  public:
    eng::Ref<eng::Object> arrow1, arrow2, arrow3;
    float timeToFire1 = 0, timeToFire2 = 0, timeToFire3 = 0;
    float timeToDestroy = 2;

    void awake() override;
    void update() override;

    static void describe(eng::TypeInfo<CrossBowArrow>& t);
};
