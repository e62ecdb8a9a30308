/*
 * Drives each area effect through the engine's callbacks: awake() or start() sets up layer, place
 * or timers, the update methods move the object and count its time down, and contacts set off an
 * explosion or a change of layer. Force, MeteoEffect and Lightning run their own countdown and
 * call end() themselves. HideClone and the sound wave hand their remaining time to startLife(),
 * HideClone only once it has blown up.
 */
#include "weapons/effects/area_effects.h"

#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace {
/// Lightning and the sound wave take their side's layer at their first touch of their own
/// side's fighter or weapon.
void sideLayerOnOwnTouch(eng::Object& self, const eng::Object* other) {
    if (!other) return;
    // The effect's own tag picks the side, and a touch of anything else leaves the layer alone.
    // Nothing records that the layer was set; a repeated touch just sets the same one again.
    if (self.compareTag(tag::skillP) &&
        (other->compareTag(tag::weapon) || other->compareTag(tag::player)))
        self.setLayer(layer::weaponPlayer);
    if (self.compareTag(tag::skillE) &&
        (other->compareTag(tag::weaponEnemy) || other->compareTag(tag::enemy)))
        self.setLayer(layer::weaponEnemy);
}

void setAlpha(eng::SpriteRenderer* s, float a) {
    // Replaces the whole colour, so a tint the sprite had is lost at the first call.
    if (s) s->color = {255, 255, 255, a};
}
}  // namespace

// ---- HideClone ----

void HideClone::start() {
    takeSideLayer(object());
    // Drawn once, so each clone keeps one rate for life. A value set earlier is overwritten;
    // describe() exposes only the two bounds.
    forceRotate = eng::random().range(forceRotateMin, forceRotateMax);
}

void HideClone::update() {
    // Both bounds at 0 mean no spin. With a rate of 30 and a frame of 0.02 s, spin() gets 30 *
    // 0.02 * 10 = 6.
    if (forceRotateMin != 0 || forceRotateMax != 0) spin(forceRotate * dt() * 10);
    if (rigi) rigi->setVelocity(forward() * (force * dt() * 30));
    activelExploreNow -= dt();
    if (exploreNow && activelExploreNow <= 0) {
        boom();
        // The countdown keeps running after the explosion. Without this jump it would stay below
        // zero and call boom() again on every frame until the object ends.
        activelExploreNow = 999;
    }
}

void HideClone::onCollisionEnter(const eng::Collision& c) {
    if (!ownSide(c.object)) boom();
}

void HideClone::boom() {
    // The prefab gates the whole blow-up: without one the clone keeps its sprite, collider and
    // speed, and no end of life is started here.
    if (!prefab) return;
    if (Clone) Clone->setActive(false);
    if (auto* s = ownSprite(*this)) s->setEnabled(false);
    if (auto* c = ownCollider(*this)) c->setEnabled(false);
    if (rigi) {
        rigi->setBodyType(eng::BodyType::Kinematic);
        rigi->setVelocity({0, 0});
    }
    // update() still runs until the object ends and sets the velocity from this value, so clearing
    // the velocity alone would not last.
    force = 0;
    explode(prefab);
    startLife(timeToDestroyAffterBoom);
}

void HideClone::describe(eng::TypeInfo<HideClone>& t) {
    t.ref("rigi", &HideClone::rigi)
        .ref("prefab", &HideClone::prefab)
        .ref("Clone", &HideClone::Clone)
        .field("force", &HideClone::force)
        .field("forceRotateMin", &HideClone::forceRotateMin)
        .field("forceRotateMax", &HideClone::forceRotateMax)
        .field("timeToDestroyAffterBoom", &HideClone::timeToDestroyAffterBoom)
        .field("exploreNow", &HideClone::exploreNow)
        .field("activelExploreNow", &HideClone::activelExploreNow);
}

// ---- Force ----

void Force::start() {
    takeSideLayer(object());
}

void Force::update() {
    // Adds a push instead of setting the velocity as HideClone does, so the charge keeps gaining
    // speed while `force` is not zero.
    if (rigi) rigi->addForce(forward() * (force * dt() * 100));
    // Goes on after a contact too: onCollisionEnter() hides the charge but does not end it, so the
    // object stays until this runs out.
    timeToDestroy -= dt();
    if (timeToDestroy <= 0) end();
}

void Force::onCollisionEnter(const eng::Collision& c) {
    if (ownSide(c.object)) {
        eng::log::info("yes");
        return;
    }
    explode(prefab);
    if (auto* s = ownSprite(*this)) s->setEnabled(false);
    // Without a companion the hidden charge is still pushed and keeps its prefab, so a later
    // foreign contact explodes again.
    if (!CLone) return;
    prefab = nullptr;  // one explosion per charge with a companion
    CLone->setActive(false);
    // Both steps are needed: zero force ends the push from update(), and zero velocity removes the
    // speed already gained.
    force = 0;
    if (rigi) rigi->setVelocity({0, 0});
}

void Force::describe(eng::TypeInfo<Force>& t) {
    t.ref("rigi", &Force::rigi)
        .field("timeToDestroy", &Force::timeToDestroy)
        .field("force", &Force::force)
        .ref("prefab", &Force::prefab)
        .ref("CLone", &Force::CLone);
}

// ---- MeteoEffect ----

void MeteoEffect::awake() {
    transform().setAngle(0);
    if (StartPoint) StartPoint->transform().setPosition({0, 40, 0});
    transform().setPosition({0, 40, 0});
    // Has to happen in awake(), because start() reads this tag to decide on the meteor layer.
    if (parent) object().setTag(parent->tag());
    if (EndPoint) {
        eng::Vec3 p = EndPoint->transform().position();
        // Moves the target object itself, once, so the whole flight aims at the same shifted
        // point. A target at x = 5 with bounds -3 and 3 ends up between 2 and 8.
        p.x += eng::random().range(minRandomX, maxRandomX);
        EndPoint->transform().setPosition(p);
    }
}

void MeteoEffect::start() {
    if (object().compareTag(tag::skillP) || object().compareTag(tag::skillE))
        object().setLayer(layer::meteor);
}

void MeteoEffect::fixedUpdate() {
    if (!rigi || !EndPoint) return;
    // Worked out again at each physics step, so the pull follows a moving target. The direction is
    // normalised, so distance does not change the strength: force 5 at a step of 0.02 s gives 5 *
    // 0.02 * 100 = 10.
    const eng::Vec2 to =
        (EndPoint->transform().position().xy() - transform().position().xy()).normalized();
    rigi->addForce(to * (force * scene().time().deltaTime * 100));
}

void MeteoEffect::update() {
    timeToDestoy -= dt();
    // Running out of time ends the meteor without an explosion; that comes only from strike().
    if (timeToDestoy <= 0) end();
}

void MeteoEffect::onCollisionEnter(const eng::Collision& c) {
    strike(c.object);
}

void MeteoEffect::onTriggerEnter(eng::Collider& other) {
    strike(&other.object());
}

void MeteoEffect::strike(const eng::Object* other) {
    // Only the other object's tag is tested, never its side, so fighters of the side that sent the
    // meteor set it off as well.
    if (!other || other->compareTag(tag::sky) || other->compareTag(tag::skillP) ||
        other->compareTag(tag::skillE))
        return;
    explode(prefab);
    end();
}

void MeteoEffect::describe(eng::TypeInfo<MeteoEffect>& t) {
    t.ref("StartPoint", &MeteoEffect::StartPoint)
        .ref("EndPoint", &MeteoEffect::EndPoint)
        .ref("parent", &MeteoEffect::parent)
        .ref("prefab", &MeteoEffect::prefab)
        .field("timeToDestoy", &MeteoEffect::timeToDestoy)
        .field("force", &MeteoEffect::force)
        .ref("rigi", &MeteoEffect::rigi)
        .field("minRandomX", &MeteoEffect::minRandomX)
        .field("maxRandomX", &MeteoEffect::maxRandomX);
}

// ---- Lightning ----

void Lightning::start() {
    transform().setAngle(0);
}

void Lightning::fixedUpdate() {
    transform().setAngle(0);
}

void Lightning::update() {
    timeToDestoy -= dt();
    if (timeToDestoy <= 0) end();
}

void Lightning::onCollisionEnter(const eng::Collision& c) {
    sideLayerOnOwnTouch(object(), c.object);
}

void Lightning::describe(eng::TypeInfo<Lightning>& t) {
    t.field("timeToDestoy", &Lightning::timeToDestoy);
}

// ---- ElkhartTrumpetSounds ----

void ElkhartTrumpetSounds::start() {
    const eng::Vec3 s = transform().localScale();
    // These copies are the running scale that update() grows and writes back, so a scale set
    // elsewhere after this point is overwritten on the next frame.
    x = s.x, y = s.y, z = s.z;
    // Overwrites whatever was loaded into `clone`; only `clone1` and `clone2` keep their loaded
    // sprites.
    clone = ownSprite(*this);
    startLife(timeToDestroy);
    // With the defaults the fade starts at 3.5 * 2 / 3 = 2.33 s and takes 0.5 s, so the wave is
    // invisible from about 2.83 s until its end at 3.5 s. A `duration` above a third of the life
    // would be cut short.
    timeToHide = timeToDestroy * 2 / 3;
}

void ElkhartTrumpetSounds::update() {
    if (rigi) rigi->setVelocity(forward() * (force * dt() * 10));
    x += 2 * dt(), y += 2 * dt(), z += 2 * dt();
    transform().setLocalScale({x, y, z});
    timeToHide -= dt();
    // `timeToHide` stays below zero from here on; without the flag every frame would start another
    // fade.
    if (timeToHide <= 0 && !fading_) {
        fading_ = true;
        startRoutine(fade());
    }
}

eng::Routine ElkhartTrumpetSounds::fade() {
    // One step per frame: with a duration of 0.5 and frames of 0.2 s the alpha goes 1, 0.6, 0.2
    // and the loop ends. The line after it is what brings the alpha to exactly 0. A duration of 0
    // skips the loop, and with it the division.
    for (float t = 0; t < duration; t += scene().time().deltaTime) {
        for (auto* s : {&clone, &clone1, &clone2}) setAlpha(s->get(), 1 - t / duration);
        co_await eng::nextFrame();
    }
    for (auto* s : {&clone, &clone1, &clone2}) setAlpha(s->get(), 0);
}

void ElkhartTrumpetSounds::onCollisionEnter(const eng::Collision& c) {
    sideLayerOnOwnTouch(object(), c.object);
}

void ElkhartTrumpetSounds::onTriggerEnter(eng::Collider&) {
    // Takes off one frame's time per entering collider, not per second of overlap. At 0.02 s a
    // frame the default 0.2 lasts for about ten entries.
    timeToattack -= dt();
    if (timeToattack <= 0)
        if (auto* c = ownCollider(*this)) c->setEnabled(false);
}

void ElkhartTrumpetSounds::describe(eng::TypeInfo<ElkhartTrumpetSounds>& t) {
    t.ref("rigi", &ElkhartTrumpetSounds::rigi)
        .field("force", &ElkhartTrumpetSounds::force)
        .field("timeToDestroy", &ElkhartTrumpetSounds::timeToDestroy)
        .field("duration", &ElkhartTrumpetSounds::duration)
        .field("timeToattack", &ElkhartTrumpetSounds::timeToattack)
        .ref("clone", &ElkhartTrumpetSounds::clone)
        .ref("clone1", &ElkhartTrumpetSounds::clone1)
        .ref("clone2", &ElkhartTrumpetSounds::clone2);
}
