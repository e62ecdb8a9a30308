#pragma once
/// Straight beams found by a ray cast and drawn as a two-point line: `Laze`, a one-frame
/// shot that a weapon's skill fires, and `LaserEffect`, a beam that keeps a damage point
/// where it hits for as long as its object is shown.
#include "weapons/effects/skill_effect.h"

namespace eng {
class LineRenderer;
}

class Laze : public SkillEffect {
    ENG_COMPONENT(Laze)
  public:
    eng::Ref<eng::Object> FirePoint;  // origin and direction (its right axis) of the ray
    float length = 50;                // drawn length of a beam that hits
    int layer = 0;                    // layer mask the ray can hit
    eng::Ref<eng::LineRenderer> lr;

    /// One shot: a ray of at most 100 units from `FirePoint`. On a hit, a shown copy of
    /// `test` (carrying its side tag) is left on the hit object and an enemy limb takes a
    /// skill hit at once. The beam is drawn for one frame, ten times longer on a miss.
    void activeLaze(eng::Object& test);

    void start() override;

    static void describe(eng::TypeInfo<Laze>& t);

  private:
    eng::Routine Shoot(eng::Ref<eng::Object> test);
};

class LaserEffect : public SkillEffect {
    ENG_COMPONENT(LaserEffect)
  public:
    int layer = 0;
    eng::Ref<eng::LineRenderer> _lineRenderer;
    eng::Ref<eng::Object> EndLaser;
    eng::Ref<eng::Object> PointDame;  // carries the beam's side to what it touches
    std::string nameSource;
    float timetoLoop = 0.3f;
    float cloneTime = 0;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<LaserEffect>& t);
};
