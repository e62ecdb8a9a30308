/*
 * Turns each muscle's body toward its rest angle by a share of the remaining difference per
 * physics step.
 */
#include "fighters/stand.h"

#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

float lerpAngle(float a, float b, float t) {
    // From 350 to 10, delta goes from -340 to 20, so t = 0.5 gives 360: the result is not wrapped.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

void Muscle::describe(eng::StructInfo<Muscle>& s) {
    s.field("rigi", &Muscle::rigi)
        .field("restRotate", &Muscle::restRotate)
        .field("force", &Muscle::force);
}

void Stand::fixedUpdate() {
    const float step = scene().time().fixedDeltaTime;
    for (Muscle& m : Muscles) {
        if (!m.rigi || !m.rigi->simulated()) continue;
        m.rigi->moveRotation(lerpAngle(m.rigi->rotation(), m.restRotate, m.force * step));
    }
}

void Stand::describe(eng::TypeInfo<Stand>& t) {
    t.field("Muscles", &Stand::Muscles);
}
