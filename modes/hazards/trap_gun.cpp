/*
 * Runs both ends of a shot on countdowns: the gun's spawns a projectile and starts over, the
 * bullet's removes it if no solid contact has done so first.
 */
#include "modes/hazards/trap_gun.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

void TrapGun::start() {
    cloneTime = timeToFire;
}

void TrapGun::update() {
    timeToFire -= scene().time().deltaTime;
    if (timeToFire > 0) return;
    if (prefab) {
        const eng::Transform& at = FirePoint ? FirePoint->transform() : transform();
        scene().instantiate(*prefab, at.position(), {0, 0, at.angle()}, &object());
    }
    // Time past zero is not carried over: at 0.3 s a frame an interval of 1 s fires every 1.2 s.
    // The timer restarts without a prefab too.
    timeToFire = cloneTime;
}

void TrapGun::describe(eng::TypeInfo<TrapGun>& t) {
    t.ref("FirePoint", &TrapGun::FirePoint)
        .ref("prefab", &TrapGun::prefab)
        .field("timeToFire", &TrapGun::timeToFire)
        .field("cloneTime", &TrapGun::cloneTime);
}

void TrapBullet::start() {
    if (!rigi) rigi = getComponent<eng::Rigidbody2D>();
}

void TrapBullet::update() {
    // Set anew each frame, so the bullet follows its current rotation and other changes to its
    // velocity do not last.
    if (rigi) rigi->setVelocity(transform().right() * speed);
    timeToDestroy -= scene().time().deltaTime;
    if (timeToDestroy <= 0) scene().destroy(object());
}

void TrapBullet::onTriggerEnter(eng::Collider& other) {
    if (!other.isTrigger()) scene().destroy(object());
}

void TrapBullet::describe(eng::TypeInfo<TrapBullet>& t) {
    t.ref("rigi", &TrapBullet::rigi)
        .field("speed", &TrapBullet::speed)
        .field("timeToDestroy", &TrapBullet::timeToDestroy);
}
