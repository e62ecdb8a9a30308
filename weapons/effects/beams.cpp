/*
 * Finds where a beam ends by a ray cast and lays the two points of a line renderer along it. Laze
 * does this once per activeLaze() call, in a routine that shows the line for one frame;
 * LaserEffect repeats it in every update() and keeps its markers on the hit point. Both use
 * castRay(), which reports no hit when the scene has no physics world, so they then draw a miss.
 */
#include "weapons/effects/beams.h"

#include "core/audio.h"
#include "enemies/animation_controller_enemy.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"

namespace {
constexpr float kReach = 100;
/// Where a laser that hits nothing ends: far beyond the ray's reach.
constexpr float kMissDistance = 2000;

std::optional<eng::RaycastHit> castRay(eng::Scene& scene, eng::Vec2 from, eng::Vec2 along,
                                       int mask) {
    auto* world = scene.system<eng::PhysicsWorld>();
    if (!world) return std::nullopt;
    // The cast keeps the bits of the signed field, so a mask of -1 selects all 32 layers.
    return world->raycast(from, along, kReach, static_cast<uint32_t>(mask));
}
}  // namespace

// ---- Laze ----

void Laze::start() {
    lr = getComponent<eng::LineRenderer>();
}

void Laze::activeLaze(eng::Object& test) {
    startRoutine(Shoot(&test));
}

eng::Routine Laze::Shoot(eng::Ref<eng::Object> test) {
    const eng::Transform& from = FirePoint ? FirePoint->transform() : transform();
    const eng::Vec3 own = transform().position();
    // The ray starts at `FirePoint`, but the line is drawn from this object along its own heading.
    // Its length does not follow the hit distance: with `length` 50 it is 500 on a miss and 50 on
    // a hit, even on a target 20 units away.
    eng::Vec3 farEnd = own + eng::Vec3(forward() * (length * 10));
    if (auto hit = castRay(scene(), from.position().xy(), from.right(), layer)) {
        eng::Object& struck = hit->collider->object();
        if (test) {
            // Placed at the struck object's own position, not at the point where the ray met it.
            // It is switched on explicitly, so an inactive template works too.
            eng::Object& mark =
                scene().instantiate(*test, struck.transform().position(), {0, 0, 0});
            mark.setActive(true);
        }
        if (auto* limb = struck.getComponent<AnimationControllerEnemy>()) limb->takeDamge();
        farEnd = own + eng::Vec3(forward() * length);
    }
    if (lr) {
        lr->setPosition(0, own);
        lr->setPosition(1, farEnd);
        lr->setEnabled(true);
    }
    // The line has to stay enabled across this wait, or it would be switched off before a frame
    // could draw it.
    co_await eng::nextFrame();
    if (lr) lr->setEnabled(false);
}

void Laze::describe(eng::TypeInfo<Laze>& t) {
    t.ref("FirePoint", &Laze::FirePoint)
        .field("length", &Laze::length)
        .field("layer", &Laze::layer)
        .ref("lr", &Laze::lr);
}

// ---- LaserEffect ----

void LaserEffect::start() {
    if (!Audio::instance) eng::log::error("No Found any Source");
    if (PointDame) PointDame->setTag(object().tag());
    _lineRenderer = getComponent<eng::LineRenderer>();
    // `cloneTime` arrives as the sound's interval and then serves as its countdown, so the
    // interval is saved here, replacing the default of `timetoLoop`. An interval of 0 plays the
    // sound every frame.
    timetoLoop = cloneTime;
}

void LaserEffect::update() {
    cloneTime -= dt();
    if (cloneTime <= 0) {
        play(nameSource);
        cloneTime = timetoLoop;
    }
    const eng::Vec3 own = transform().position();
    if (_lineRenderer) _lineRenderer->setPosition(0, own);
    if (auto hit = castRay(scene(), own.xy(), forward(), layer)) {
        // The ray is two-dimensional; the beam's own z keeps the line's end and the markers at its
        // depth.
        const eng::Vec3 at{hit->point.x, hit->point.y, own.z};
        if (_lineRenderer) _lineRenderer->setPosition(1, at);
        for (eng::Object* marker : {EndLaser.get(), PointDame.get()}) {
            if (!marker) continue;
            marker->setActive(true);
            marker->transform().setPosition(at);
        }
        return;
    }
    // On a miss the markers are hidden, so the damage point does not linger at the last hit.
    for (eng::Object* marker : {EndLaser.get(), PointDame.get()})
        if (marker) marker->setActive(false);
    if (_lineRenderer) _lineRenderer->setPosition(1, own + eng::Vec3(forward() * kMissDistance));
}

void LaserEffect::describe(eng::TypeInfo<LaserEffect>& t) {
    t.field("layer", &LaserEffect::layer)
        .ref("EndLaser", &LaserEffect::EndLaser)
        .ref("PointDame", &LaserEffect::PointDame)
        .field("nameSource", &LaserEffect::nameSource)
        .field("cloneTime", &LaserEffect::cloneTime);
}
