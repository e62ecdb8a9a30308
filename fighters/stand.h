#pragma once
/// Keeps chosen body parts turned toward a rest angle, which keeps the rag doll upright:
/// every physics step each muscle's body is turned part of the way to `restRotate`, the
/// shorter way round.
#include <vector>

#include "engine/physics/rigidbody.h"

struct Muscle {
    eng::Ref<eng::Rigidbody2D> rigi;
    float restRotate = 0;  // degrees
    float force = 0;       // fraction of the way per second

    static void describe(eng::StructInfo<Muscle>& s);
};

/// Interpolates from angle `a` to angle `b` (degrees) the shorter way; t clamped to [0, 1].
float lerpAngle(float a, float b, float t);

class Stand : public eng::Component {
    ENG_COMPONENT(Stand)
  public:
    std::vector<Muscle> Muscles;

    void fixedUpdate() override;

    static void describe(eng::TypeInfo<Stand>& t);
};
