/*
 * Moves simple projectiles and finishes them on a contact or a timer. Those with motion set a
 * velocity or add a force in update(), scaled by the frame time. A hit either fades the sprite and
 * leaves the object to its timer, or shows the explosion and ends the object at once. The
 * explosion is made before end(), since it takes its position and tag from the projectile.
 */
#include "weapons/effects/projectiles.h"

#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace {
bool tagged(const eng::Object* o, std::string_view t) {
    return o && o->compareTag(t);
}

/// The fading half of explode-with-fade (`Bullet`, `BulletSG`): the push stops and the
/// sprite turns invisible; the faded object stays until its end. Nothing happens without
/// an explosion template; true when it happened.
bool fadeOut(SkillEffect& self, const eng::Ref<eng::Object>& prefab, float& force) {
    // The callers stop on false too, so without a template the projectile stays visible, keeps its
    // push and leaves its collider on.
    if (!prefab) return false;
    force = 0;
    if (eng::SpriteRenderer* s = ownSprite(self)) s->color = {255, 255, 255, 0};
    return true;
}
}  // namespace

// ---- Bullet ----

void Bullet::update() {
    // Counted by hand, so a change to `timeTodestroy` in flight still counts; an end set by
    // startLife() is fixed at its first call.
    timeTodestroy -= dt();
    if (timeTodestroy <= 0) end();
    if (rigi) rigi->setVelocity(transform().up() * (force * dt()));
}

void Bullet::onTriggerEnter(eng::Collider&) {
    if (!fadeOut(*this, prefab, force)) return;
    startRoutine(disableCollider());
    explode(prefab);
}

// A routine lets the contact handler return at once while the collider stays on for 0.1 s more,
// behind a sprite that is already invisible.
eng::Routine Bullet::disableCollider() {
    co_await eng::wait(0.1f);
    if (eng::Collider* c = ownCollider(*this)) c->setEnabled(false);
}

void Bullet::describe(eng::TypeInfo<Bullet>& t) {
    t.field("timeTodestroy", &Bullet::timeTodestroy)
        .ref("rigi", &Bullet::rigi)
        .field("force", &Bullet::force)
        .ref("prefab", &Bullet::prefab);
}

// ---- BulletSG ----

void BulletSG::awake() {
    if (!parent) return;
    // The pellet's place around `parent` decides its path: parent at (1, 1) and pellet at (1, 3)
    // give the direction (0, 1). It is taken once, so a parent that moves later does not bend the
    // flight.
    direction = (transform().position().xy() - parent->transform().position().xy()).normalized();
    // The tag has to come before the layer, because takeSideLayer() chooses by tag.
    object().setTag(parent->tag());
    takeSideLayer(object());
}

void BulletSG::update() {
    if (rigi) rigi->setVelocity(direction * (force * dt() * 100));
    startLife(timeToDestroy);
}

void BulletSG::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) eng::log::info("yes");
    if (!fadeOut(*this, prefab, force)) return;
    if (eng::Collider* own = ownCollider(*this)) own->setEnabled(false);
    explode(prefab);
}

void BulletSG::describe(eng::TypeInfo<BulletSG>& t) {
    t.ref("parent", &BulletSG::parent)
        .ref("rigi", &BulletSG::rigi)
        .field("force", &BulletSG::force)
        .field("timeToDestroy", &BulletSG::timeToDestroy)
        .ref("prefab", &BulletSG::prefab);
}

// ---- Arrow ----

void Arrow::start() {
    takeSideLayer(object());
}

void Arrow::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) return;
    // Without a template explode() makes nothing and the arrow still ends, whereas the two bullets
    // above fly on.
    explode(prefab);
    end();
}

void Arrow::describe(eng::TypeInfo<Arrow>& t) {
    t.ref("rigi", &Arrow::rigi).ref("prefab", &Arrow::prefab);
}

// ---- ElvenArrow ----

void ElvenArrow::update() {
    // With a force of 50 and a frame of 0.02 s the speed is 50 * 0.02 * 10 = 10.
    if (rigi) rigi->setVelocity(forward() * (force * dt() * 10));
}

void ElvenArrow::describe(eng::TypeInfo<ElvenArrow>& t) {
    t.ref("rigi", &ElvenArrow::rigi).field("force", &ElvenArrow::force);
}

// ---- DestroyBullet ----

void DestroyBullet::start() {
    // Chosen by hand because takeSideLayer() knows just the two skill tags and would leave a
    // weapon on its old layer.
    if (object().compareTag(tag::weapon)) object().setLayer(layer::weaponPlayer);
    if (object().compareTag(tag::weaponEnemy)) object().setLayer(layer::weaponEnemy);
}

void DestroyBullet::update() {
    if (rigi) rigi->addForce(-forward() * (force * dt() * 100));
    startLife(timeToDestroy);
}

void DestroyBullet::onCollisionEnter(const eng::Collision& c) {
    // tagged() is false for a null object, so a contact without one ends the bullet as well.
    if (object().compareTag(tag::weaponEnemy) && tagged(c.object, tag::weaponEnemy)) return;
    end();
}

void DestroyBullet::describe(eng::TypeInfo<DestroyBullet>& t) {
    t.ref("rigi", &DestroyBullet::rigi)
        .field("force", &DestroyBullet::force)
        .field("timeToDestroy", &DestroyBullet::timeToDestroy);
}

// ---- DolaBulet ----

void DolaBulet::start() {
    takeSideLayer(object());
}

void DolaBulet::update() {
    if (rigi) rigi->setVelocity(forward() * (force * dt() * 10));
    // The flag stops update() from starting another routine on later frames. startLife() would not
    // do here: it removes the object without showing the explosion.
    if (!timerStarted_) {
        timerStarted_ = true;
        startRoutine(waitToExplode());
    }
}

void DolaBulet::onCollisionEnter(const eng::Collision& c) {
    const std::string& own = object().tag();
    // Compares tags for equality instead of asking ownSide(), so just a skill with the rocket's
    // own tag is let through; other contacts set it off.
    if ((own == tag::skillP || own == tag::skillE) && tagged(c.object, own)) {
        eng::log::info("yes");
        return;
    }
    blowUp();
}

eng::Routine DolaBulet::waitToExplode() {
    co_await eng::wait(timeToDestroy);
    blowUp();
}

void DolaBulet::blowUp() {
    // The rocket always ends in its explosion; a rocket without one just ends.
    if (!prefabFX) eng::log::error("DolaBulet has no explosion template");
    explode(prefabFX);
    end();
}

void DolaBulet::describe(eng::TypeInfo<DolaBulet>& t) {
    t.field("force", &DolaBulet::force)
        .field("timeToDestroy", &DolaBulet::timeToDestroy)
        .ref("prefabFX", &DolaBulet::prefabFX)
        .ref("rigi", &DolaBulet::rigi);
}

// ---- fireToRight, destroyer ----

void fireToRight::describe(eng::TypeInfo<fireToRight>& t) {
    t.ref("rigi", &fireToRight::rigi).field("force", &fireToRight::force);
}

void destroyer::update() {
    timeToDestroy -= dt();
    if (timeToDestroy <= 0) end();
}

void destroyer::describe(eng::TypeInfo<destroyer>& t) {
    t.field("timeToDestroy", &destroyer::timeToDestroy);
}
