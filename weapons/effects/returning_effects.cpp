/*
 * Runs effects that fly out, turn back, curve or spin, with the phase kept in flags and timers
 * that update() reads. The boomerang and the mace switch from an outward push to a return, one by
 * homing on a fighter, the other by a joint. The plane and the scythe turn through spin(), and as
 * forward() follows the rotation, the plane flies where it points. start() has to run first, as it
 * finds the fighter or parts and draws the random values.
 */
#include "weapons/effects/returning_effects.h"

#include "core/combat.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "fighters/player_manager.h"

// ---- BoomerangEffect ----

void BoomerangEffect::start() {
    if (object().compareTag(tag::skillP)) {
        object().setLayer(layer::weaponPlayer);
        auto* p = scene().findObjectOfType<PlayerManager>();
        // With no fighter found, the boomerang keeps whatever velocity it has after the turn, and
        // the timer ends it.
        target = p ? &p->object() : nullptr;
        // The side is remembered in a flag because disarm() wipes the tag that onTriggerEnter()
        // would otherwise need.
        checkEnemy = false;
    } else if (object().compareTag(tag::skillE)) {
        object().setLayer(layer::weaponEnemy);
        auto* e = scene().findObjectOfType<EnemyManager>();
        target = e ? &e->object() : nullptr;
        checkEnemy = true;
    }
}

void BoomerangEffect::update() {
    if (!checkGoBack) {
        if (rigi) rigi->addForce(forward() * (force * dt() * 100));
    } else if (target && rigi) {
        // `pos` points from the fighter to the boomerang, hence the minus: an offset of (6, 8) has
        // length 10 and gives the heading (-0.6, -0.8). It is worked out afresh per frame to
        // follow a moving fighter, and a zero length is skipped to avoid dividing by it.
        pos = transform().position().xy() - target->transform().position().xy();
        if (pos.length() > 0) rigi->setVelocity(-(pos / pos.length()) * (force * dt() * 30));
    }
    timeToDestroy -= dt();
    if (timeToDestroy <= 0) end();
}

void BoomerangEffect::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) {
        eng::log::info("yes");
        return;
    }
    Boom();
}

void BoomerangEffect::Boom() {
    checkGoBack = true;
    startRoutine(disarm());
}

// As a trigger the collider passes through bodies on the way home, and the catch is reported to
// onTriggerEnter(). Another contact within the 0.1 s starts a second routine that just sets the
// same values again.
eng::Routine BoomerangEffect::disarm() {
    co_await eng::wait(0.1f);
    object().setTag(std::string(tag::untagged));
    object().setLayer(layer::neutral);
    if (auto* c = ownCollider(*this)) c->setIsTrigger(true);
}

void BoomerangEffect::onTriggerEnter(eng::Collider& other) {
    const eng::Object& o = other.object();
    // The catch goes by tag, so another fighter of the side can catch it as well as `target`.
    if ((!checkEnemy && o.compareTag(tag::player)) || (checkEnemy && o.compareTag(tag::enemy))) {
        eng::log::info("here");
        end();
    }
}

void BoomerangEffect::describe(eng::TypeInfo<BoomerangEffect>& t) {
    t.ref("rigi", &BoomerangEffect::rigi)
        .field("timeToDestroy", &BoomerangEffect::timeToDestroy)
        .field("force", &BoomerangEffect::force)
        .field("checkGoBack", &BoomerangEffect::checkGoBack)
        .field("checkEnemy", &BoomerangEffect::checkEnemy)
        .message("Boom", &BoomerangEffect::Boom);
}

// ---- HoloMaceEffect ----

void HoloMaceEffect::start() {
    // The body, collider and joint belong to `mainWeapon`, not to this object. The joint is
    // switched off at the start because it would hold the head back on its way out.
    if (!mainWeapon) return;
    mainWeapon->setTag(object().tag());
    rigi = mainWeapon->getComponent<eng::Rigidbody2D>();
    coll = mainWeapon->getComponent<eng::Collider>();
    distanceJ = mainWeapon->getComponent<eng::DistanceJoint2D>();
    if (distanceJ) distanceJ->setEnabled(false);
}

void HoloMaceEffect::update() {
    timeToback -= dt();
    if (!checkToBack && rigi) rigi->setVelocity(forward() * (force * dt() * 50));
    // Once the time is up this runs on each later frame, which is harmless: pullBack() repeats the
    // same settings and startLife() keeps its first end. With the defaults the effect ends after 5
    // + 1 = 6 s, or at 3 s after a contact at 2 s.
    if (timeToback <= 0) pullBack();
}

void HoloMaceEffect::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) {
        eng::log::info("yes");
        return;
    }
    pullBack();
}

void HoloMaceEffect::pullBack() {
    // Stops update() from setting the outward velocity, which would fight the joint.
    checkToBack = true;
    if (coll) coll->setIsTrigger(true);
    if (distanceJ) distanceJ->setEnabled(true);
    startLife(timeToDestroy);
}

void HoloMaceEffect::describe(eng::TypeInfo<HoloMaceEffect>& t) {
    t.ref("mainWeapon", &HoloMaceEffect::mainWeapon)
        .field("force", &HoloMaceEffect::force)
        .field("timeToback", &HoloMaceEffect::timeToback)
        .field("timeToDestroy", &HoloMaceEffect::timeToDestroy);
}

// ---- PaperPlane ----

void PaperPlane::start() {
    // The field is first the upper bound of the draw, then holds the result and counts down as the
    // turning time.
    NewTimeToStopRotate = eng::random().range(1.0f, NewTimeToStopRotate);
    choice = eng::random().range(0, 2);
    eng::log::info(std::to_string(choice));
}

void PaperPlane::update() {
    NewTimeToChange -= dt();
    if (NewTimeToChange <= 0) {
        // A rotation speed of 2 in a frame of 0.02 s gives 2 * 0.02 * 50 = 2 degrees, clockwise
        // when `choice` is 1.
        const float turn = NewspeedRotation * dt() * 50;
        spin(choice == 1 ? turn : -turn);
        NewTimeToStopRotate -= dt();
        // With no rotation speed left, the plane flies straight on in its last heading.
        if (NewTimeToStopRotate <= 0) NewspeedRotation = 0;
    }
    if (rigi) rigi->setVelocity(forward() * (dt() * newForce * 50));
    startLife(timeToDestroy);
}

void PaperPlane::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) {
        eng::log::info("yes");
        return;
    }
    explode(prefab);
    // The plane itself flies on until its life ends, so its collider goes off to prevent further
    // contacts.
    if (auto* own = ownCollider(*this)) own->setEnabled(false);
}

void PaperPlane::describe(eng::TypeInfo<PaperPlane>& t) {
    t.field("newForce", &PaperPlane::newForce)
        .field("NewspeedRotation", &PaperPlane::NewspeedRotation)
        .field("NewTimeToChange", &PaperPlane::NewTimeToChange)
        .field("NewTimeToStopRotate", &PaperPlane::NewTimeToStopRotate)
        .field("timeToDestroy", &PaperPlane::timeToDestroy)
        .ref("rigi", &PaperPlane::rigi)
        .ref("prefab", &PaperPlane::prefab);
}

// ---- DarkinScytheEffect ----

void DarkinScytheEffect::start() {
    if (weaponClone) weaponClone->setTag(object().tag());
    startLife(timeLife);
}

void DarkinScytheEffect::update() {
    eng::Vec3 s = transform().localScale();
    if (scaleWant > s.x) {
        // Growth multiplies the present scale: at `scaleWeapon` 2 and a frame of 0.05 s, 1 becomes
        // 1.1, then 1.21. A scale of 0 would stay 0, and the last step may pass `scaleWant` a
        // little.
        const float k = 1 + scaleWeapon * dt();
        s = {s.x * k, s.y * k, s.z * k};
        transform().setLocalScale(s);
    }
    if (scaleWant <= s.x) {
        // Serves as a one-time switch, not a clock: a positive value lets the sound start, and -10
        // blocks it from then on.
        if (cloneTimeVirtual > 0) {
            startRoutine(playLater());
            cloneTimeVirtual = -10;
        }
        // The step itself grows, so the spin speeds up: at `forceRotation` 2 and frames of 0.1 s
        // the steps are 0.2, 0.4 and 0.6 degrees, 1.2 in total.
        AxisZ += forceRotation * dt();
        test = {0, 0, AxisZ};
        spin(-AxisZ);
    }
}

eng::Routine DarkinScytheEffect::playLater() {
    co_await eng::wait(0.2f);
    play(nameSound);
}

void DarkinScytheEffect::describe(eng::TypeInfo<DarkinScytheEffect>& t) {
    t.field("scaleWeapon", &DarkinScytheEffect::scaleWeapon)
        .field("scaleWant", &DarkinScytheEffect::scaleWant)
        .field("forceRotation", &DarkinScytheEffect::forceRotation)
        .field("timeLife", &DarkinScytheEffect::timeLife)
        .ref("weaponClone", &DarkinScytheEffect::weaponClone)
        .field("nameSound", &DarkinScytheEffect::nameSound)
        .field("cloneTimeVirtual", &DarkinScytheEffect::cloneTimeVirtual);
}
