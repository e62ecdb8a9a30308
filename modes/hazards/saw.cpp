/*
 * Drives both saws through one shared step: spin, measure the offset to the target, choose a new
 * target if the saw is at a corner, then move. Each frame hands the step a freshly built corner
 * list, while the target is kept in test between frames. begin picks the first target; with none
 * the saw only spins.
 */
#include "modes/hazards/saw.h"

#include <cmath>
#include <initializer_list>

#include "engine/scene/scene.h"

namespace {
constexpr float kTravelSpeed = 5;  // units per second

bool sameCell(eng::Vec3 a, eng::Vec3 b) {
    // Truncation makes the cells round zero two units wide: -0.9 and 0.9 match, while 0.9 and 1.1
    // do not.
    return std::trunc(a.x) == std::trunc(b.x) && std::trunc(a.y) == std::trunc(b.y);
}

std::vector<eng::Object*> present(std::initializer_list<const eng::Ref<eng::Object>*> refs) {
    std::vector<eng::Object*> out;
    for (const eng::Ref<eng::Object>* r : refs)
        if (*r) out.push_back(r->get());
    return out;
}
}  // namespace

void SawPath::begin(const std::vector<eng::Object*>& corners) {
    test = corners.empty() ? nullptr : corners.front();
}

void SawPath::step(const std::vector<eng::Object*>& corners, bool firstMatchWins) {
    const float dt = scene().time().deltaTime;
    eng::Vec3 turn = transform().localEulerAngles();
    turn.z -= speed * dt * 100;
    transform().setLocalEulerAngles(turn);
    if (!test) return;

    const eng::Vec3 at = transform().position();
    const eng::Vec3 target = test->transform().position();
    // Measured before the target can change, so the frame that reaches a corner still moves
    // towards the old target.
    pos = {at.x - target.x, at.y - target.y};

    for (size_t i = 0; i < corners.size(); ++i) {
        if (!sameCell(at, corners[i]->transform().position())) continue;
        test = corners[(i + 1) % corners.size()];
        // With corners 0 and 2 of four in one cell, stopping here heads for corner 1; going on
        // heads for corner 3.
        if (firstMatchWins) break;
    }

    // Standing on the target there is no direction to go in: stay rather than divide by 0.
    const float distance = pos.length();
    if (distance <= 0) return;
    // An offset of (3, 4) has length 5; at dt 0.02 the factor is -0.02 and the move (-0.06,
    // -0.08), 0.1 units long.
    const eng::Vec2 move = pos * (-dt * kTravelSpeed / distance);
    transform().setPosition({at.x + move.x, at.y + move.y, at.z});
}

void Saw::start() {
    begin(corners());
}

void Saw::update() {
    step(corners(), true);
}

std::vector<eng::Object*> Saw::corners() const {
    return present({&Point1, &Point2, &Point3, &Point4});
}

void Saw::describe(eng::TypeInfo<Saw>& t) {
    t.field("speed", &Saw::speed)
        .ref("Point1", &Saw::Point1)
        .ref("Point2", &Saw::Point2)
        .ref("Point3", &Saw::Point3)
        .ref("Point4", &Saw::Point4)
        .field("pos", &Saw::pos)
        .ref("test", &Saw::test);
}

void Saw2::start() {
    begin(corners());
}

void Saw2::update() {
    step(corners(), false);
}

std::vector<eng::Object*> Saw2::corners() const {
    std::vector<eng::Object*> out;
    for (const eng::Ref<eng::Object>& p : Point)
        if (p) out.push_back(p.get());
    return out;
}

void Saw2::describe(eng::TypeInfo<Saw2>& t) {
    t.field("speed", &Saw2::speed)
        .field("Point", &Saw2::Point)
        .field("pos", &Saw2::pos)
        .ref("test", &Saw2::test);
}
