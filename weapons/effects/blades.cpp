/*
 * Spins the blades in update(), moves those that fly and settles what a contact does to them.
 * Dagger and NunchakuBullet share bladeContact(), which clears the tag on a touch of their own
 * fighter; KopisBullet uses only the layer change beneath it. MarnumRotation and ShurikenRotation
 * tie themselves to another object, the first by becoming its child, the second by copying its
 * position each frame.
 */
#include "weapons/effects/blades.h"

#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace {
/// A flying blade that meets its own fighter stops hurting (and takes its side's layer so
/// that it passes through it); true when that happened.
bool disarmOnOwnFighter(eng::Object& self, const eng::Object& other) {
    // The side is read from the blade's tag, so once that has been cleared neither branch matches
    // and the layer stays as it is.
    if (self.compareTag(tag::skillP) && other.compareTag(tag::player)) {
        self.setLayer(layer::weaponPlayer);
    } else if (self.compareTag(tag::skillE) && other.compareTag(tag::enemy)) {
        self.setLayer(layer::weaponEnemy);
    } else {
        return false;
    }
    return true;
}

/// Dagger and nunchaku: harmless after touching their own fighter, switched off by the
/// ground.
void bladeContact(eng::Object& self, const eng::Object* other) {
    if (!other) return;
    // The tag may be cleared only after the call, which needs it to tell the side.
    if (disarmOnOwnFighter(self, *other)) self.setTag(std::string(tag::untagged));
    // Tested apart from the fighter check, so a blade that is already untagged is still switched
    // off by the ground.
    if (other->compareTag(tag::ground)) {
        self.setActive(false);
        self.setTag(std::string(tag::untagged));
    }
}
}  // namespace

// ---- Dagger ----

void Dagger::update() {
    if (bullet) {
        eng::Vec3 e = bullet->transform().localEulerAngles();
        // Only the picture turns, not the object that flies, so the dagger keeps a straight
        // course. At speed 500 and a frame of 0.02 s the angle drops by 10.
        e.z -= speed * dt();
        bullet->transform().setLocalEulerAngles(e);
    }
    if (rigi) rigi->setVelocity(forward() * (force * dt() * 100));
    startLife(timeToDestroy);
}

void Dagger::onCollisionEnter(const eng::Collision& c) {
    bladeContact(object(), c.object);
}

void Dagger::describe(eng::TypeInfo<Dagger>& t) {
    t.field("speed", &Dagger::speed)
        .ref("rigi", &Dagger::rigi)
        .field("force", &Dagger::force)
        .field("timeToDestroy", &Dagger::timeToDestroy)
        .ref("bullet", &Dagger::bullet);
}

// ---- KopisBullet ----

void KopisBullet::update() {
    // Here the flying object itself turns, and it does so first, so the velocity below follows the
    // new heading.
    spin(speed * dt() * 10);
    if (rigi) rigi->setVelocity(forward() * (force * dt() * 100));
    startLife(timeToDestroy);
}

void KopisBullet::onCollisionEnter(const eng::Collision& c) {
    if (!c.object) return;
    // The result is ignored and the tag stays: after touching its own fighter this blade changes
    // only its layer, where Dagger loses its tag too.
    disarmOnOwnFighter(object(), *c.object);
    if (c.object->compareTag(tag::ground)) {
        object().setActive(false);
        end();
    }
}

void KopisBullet::describe(eng::TypeInfo<KopisBullet>& t) {
    t.field("speed", &KopisBullet::speed)
        .field("force", &KopisBullet::force)
        .field("timeToDestroy", &KopisBullet::timeToDestroy)
        .ref("rigi", &KopisBullet::rigi);
}

// ---- NunchakuBullet ----

void NunchakuBullet::start() {
    // A kinematic body is not moved by gravity or by collisions, so the blade stays in place while
    // it spins.
    if (rigi) rigi->setBodyType(eng::BodyType::Kinematic);
}

void NunchakuBullet::update() {
    // `speed` has no extra factor here, while KopisBullet multiplies by 10 and ShurikenRotation by
    // 100. A turn of 360 a second takes 360 here, 36 there and 3.6 in the last.
    spin(speed * dt());
    startLife(timeToDestroy);
}

void NunchakuBullet::onCollisionEnter(const eng::Collision& c) {
    bladeContact(object(), c.object);
}

void NunchakuBullet::describe(eng::TypeInfo<NunchakuBullet>& t) {
    t.field("speed", &NunchakuBullet::speed)
        .field("timeToDestroy", &NunchakuBullet::timeToDestroy)
        .ref("rigi", &NunchakuBullet::rigi);
}

// ---- MarnumRotation ----

void MarnumRotation::start() {
    if (rigi) rigi->setBodyType(eng::BodyType::Kinematic);
}

void MarnumRotation::update() {
    spin(speed * dt());
    startLife(timeToDestroy);
}

void MarnumRotation::onTriggerExit(eng::Collider& other) {
    // Contacts end when a side is removed or deactivated: moving then would carry the blade
    // out of a subtree that is going, live, under another weapon.
    const eng::Object& self = object();
    if (!self.activeInHierarchy() || self.destroyRequested() ||
        !other.object().activeInHierarchy() || other.object().destroyRequested())
        return;
    // Enemy weapons carry a different tag and are not ridden. Each exit from a player weapon sets
    // the parent again, so the blade rides on the one it left last.
    if (other.object().compareTag(tag::weapon)) object().setParent(&other.object());
}

void MarnumRotation::describe(eng::TypeInfo<MarnumRotation>& t) {
    t.field("speed", &MarnumRotation::speed)
        .field("timeToDestroy", &MarnumRotation::timeToDestroy)
        .ref("rigi", &MarnumRotation::rigi);
}

// ---- ShurikenRotation ----

void ShurikenRotation::update() {
    // Also true when `follow` was never set; the blade then ends at its first update.
    if (!follow) {
        end();
        return;
    }
    transform().setPosition(follow->transform().position());
    spin(speed * dt() * 100);
}

void ShurikenRotation::describe(eng::TypeInfo<ShurikenRotation>& t) {
    t.ref("follow", &ShurikenRotation::follow).field("speed", &ShurikenRotation::speed);
}

// ---- BattleAxeRotation ----

void BattleAxeRotation::update() {
    timeToStop -= dt();
    // `duration` acts as the turn rate, not as a time. With 0.5, a `timeToStop` of 1 and frames of
    // 0.25 s, the timer reads 0.75, 0.5, 0.25 and 0, so four calls of -1.25 add up to -5. The
    // timer is never reset, so the axe does not start again.
    if (timeToStop >= 0) spin(-duration * dt() * 10);
}

void BattleAxeRotation::describe(eng::TypeInfo<BattleAxeRotation>& t) {
    t.field("duration", &BattleAxeRotation::duration).field("timeToStop", &BattleAxeRotation::timeToStop);
}
