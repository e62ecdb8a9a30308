/*
 * Flies blades and steers the fighter of their side by calling drive() with a direction. Each
 * start() looks up the scene's Pull, which may be missing, as drive() then does nothing. The
 * machetes fix their flight direction at the start and set it as a velocity on each frame, while
 * the saw moves no body of its own and just feeds directions to the fighter.
 */
#include "weapons/effects/steering_effects.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "fighters/pull.h"

// ---- MacheteBullet ----

void MacheteBullet::start() {
    // `test` is the blade's course and may flip later; `test1` keeps the launch direction for the
    // `checkForward` drag.
    test = test1 = eng::Vec3(forward());
    pull = scene().findObjectOfType<Pull>();
    drive(pull.get(), forward() * 3, true);
    startLife(timeToDestroy);
}

eng::Vec2 MacheteBullet::circleDirection(float t) {
    // Goes clockwise from up in steps of 0.2 s, so 0.5 gives (1, 0) and 1.3 gives (-1, 0). Past
    // 1.4 it stays at up and does not start a new circle. Diagonals are longer than 1, about 1.41.
    if (t < 0.2f) return {0, 1};
    if (t <= 0.4f) return {1, 1};
    if (t <= 0.6f) return {1, 0};
    if (t <= 0.8f) return {1, -1};
    if (t <= 1.0f) return {0, -1};
    if (t <= 1.2f) return {-1, -1};
    if (t <= 1.4f) return {-1, 0};
    return {0, 1};
}

void MacheteBullet::update() {
    if (rigi) rigi->setVelocity(test.xy() * (force * dt() * 15));
    if (checkForward) drive(pull.get(), test1.xy() * 2, true);
    if (checkMulti) {
        timeToChange -= dt();
        if (timeToChange <= 0) {
            // The kick depends on the course after the flip: a blade launched along (1, 0) first
            // turns to (-1, 0) and kicks up, then turns back and kicks forwards. A purely vertical
            // course gives no kick.
            test = test * -1;
            if (test.x < 0) drive(pull.get(), transform().up() * 1.7f, true);
            if (test.x > 0) drive(pull.get(), forward() * 2.3f, true);
            timeToChange = 0.75f;
        }
    }
    if (checkRotat) {
        timeToRotation += dt();
        drive(pull.get(), circleDirection(timeToRotation), true);
    }
}

void MacheteBullet::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) {
        eng::log::info("yes");
        return;
    }
    if (checkMulti) return;
    explode(prefab);
    end();
}

void MacheteBullet::describe(eng::TypeInfo<MacheteBullet>& t) {
    t.field("force", &MacheteBullet::force)
        .field("timeToDestroy", &MacheteBullet::timeToDestroy)
        .field("checkMulti", &MacheteBullet::checkMulti)
        .field("checkForward", &MacheteBullet::checkForward)
        .field("checkRotat", &MacheteBullet::checkRotat)
        .field("timeToChange", &MacheteBullet::timeToChange)
        .ref("rigi", &MacheteBullet::rigi)
        .ref("prefab", &MacheteBullet::prefab);
}

// ---- UpdateMacheteBullet ----

void UpdateMacheteBullet::start() {
    pull = scene().findObjectOfType<Pull>();
    test = eng::Vec3(forward());
    startLife(timeToDestroy);
}

void UpdateMacheteBullet::update() {
    if (rigi) rigi->setVelocity(test.xy() * (force * dt() * 15));
    timeToChange -= dt();
    if (timeToChange <= 0) stopAndDrag();
}

void UpdateMacheteBullet::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) {
        eng::log::info("yes");
        return;
    }
    stopAndDrag();
}

// Reached once by a contact and then on each frame after `timeToChange` runs out, which keeps the
// drag going. With `force` at 0, update() sets a zero velocity from here on.
void UpdateMacheteBullet::stopAndDrag() {
    force = 0;
    if (rigi) rigi->setBodyType(eng::BodyType::Kinematic);
    if (auto* c = ownCollider(*this)) c->setEnabled(false);
    drive(pull.get(), forward() * forceDrag, true);
}

void UpdateMacheteBullet::describe(eng::TypeInfo<UpdateMacheteBullet>& t) {
    t.field("force", &UpdateMacheteBullet::force)
        .field("timeToDestroy", &UpdateMacheteBullet::timeToDestroy)
        .field("timeToChange", &UpdateMacheteBullet::timeToChange)
        .field("forceDrag", &UpdateMacheteBullet::forceDrag)
        .ref("rigi", &UpdateMacheteBullet::rigi);
}

// ---- tobiSawEffect ----

void tobiSawEffect::start() {
    play(nameSound);
    test = forward();
    pull = scene().findObjectOfType<Pull>();
    // A routine takes the place of startLife() because the sound has to be stopped before the
    // object goes.
    startRoutine(waitToDestroy());
}

void tobiSawEffect::update() {
    timeToChange -= dt();
    if (timeToChange <= 0) {
        // Both axes are drawn separately, so the strength varies along with the direction, from 0
        // to about 1.41 before doubling.
        test = {eng::random().range(-1.0f, 1.0f), eng::random().range(-1.0f, 1.0f)};
        timeToChange = 1;
    }
    drive(pull.get(), test * 2, false);
}

eng::Routine tobiSawEffect::waitToDestroy() {
    co_await eng::wait(timeToDestroy);
    stop(nameSound);
    end();
}

void tobiSawEffect::describe(eng::TypeInfo<tobiSawEffect>& t) {
    t.field("timeToDestroy", &tobiSawEffect::timeToDestroy)
        .field("timeToChange", &tobiSawEffect::timeToChange)
        .field("nameSound", &tobiSawEffect::nameSound);
}
