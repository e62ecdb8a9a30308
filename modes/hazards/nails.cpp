/*
 * Moves the strip by one step a frame, then compares its world position with bounds around the
 * point that start recorded. A turn sets the direction that the next frame's step uses.
 */
#include "modes/hazards/nails.h"

#include "engine/scene/scene.h"

namespace {
struct Motion {
    bool vertical;
    float low, high;  // the turning bounds, from the start position
};

const Motion* motionOf(int typeNail) {
    static constexpr Motion kMotions[] = {
        {true, -0.1f, 2}, {false, -0.1f, 2}, {false, -2, 0.1f}, {true, -2, 0.1f}};
    // Types count from 1, the table from 0; the pointer stays valid because the table is static.
    return typeNail >= 1 && typeNail <= 4 ? &kMotions[typeNail - 1] : nullptr;
}
}  // namespace

void Nails::start() {
    testUp = {0, -1, 0};
    testRight = {-1, 0, 0};
    pos = transform().position();
}

void Nails::update() {
    const Motion* m = motionOf(typeNail);
    if (!m) return;
    const float dt = scene().time().deltaTime;
    const eng::Vec3 d = m->vertical ? testUp : testRight;
    const eng::Vec2 step = transform().right() * (d.x * dt) + transform().up() * (d.y * dt);
    const eng::Vec3 at = transform().position() + eng::Vec3{step.x, step.y, 0};
    transform().setPosition(at);

    // The upper bound is tested first, then the lower one.
    const float now = m->vertical ? at.y : at.x;
    const float start = m->vertical ? pos.y : pos.x;
    eng::Vec3& dir = m->vertical ? testUp : testRight;
    const eng::Vec3 back = m->vertical ? eng::Vec3{0, -1, 0} : eng::Vec3{-1, 0, 0};
    // The direction is set, not flipped, so a strip still past its bound a frame later keeps
    // heading back. Type 1 started at y 5 turns down at 7 and up at 4.9.
    if (now >= start + m->high) dir = back;
    if (now <= start + m->low) dir = back * -1;
}

void Nails::describe(eng::TypeInfo<Nails>& t) {
    t.field("typeNail", &Nails::typeNail)
        .field("testUp", &Nails::testUp)
        .field("testRight", &Nails::testRight)
        .field("pos", &Nails::pos);
}
