/*
 * Flies a grenade on a burning fuse and then turns it into a blast. start() saves the tag and
 * picks the layer from it before clearing it, update() fades the push and burns the fuse, and
 * boom() puts the tag back before explode(), because the blast copies its side from there.
 */
#include "weapons/effects/grenade_effect.h"

#include "core/audio.h"
#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

void GrenadeEffect::start() {
    if (!Audio::instance) eng::log::error("No Find any Sound");
    nameTag = object().tag();
    takeSideLayer(object());
    // Harmless in flight: the side comes back with the blast.
    object().setTag(std::string(tag::untagged));
    if (box1) box1->setEnabled(true);
    if (box2) box2->setEnabled(false);
    sprite = ownSprite(*this);
}

void GrenadeEffect::update() {
    timeToBoom -= dt();
    if (force > 0) {
        // The push fades as `force` itself drops by 1 per second: from 3 it lasts about 3 s unless
        // a foreign contact zeroes it first.
        if (rigi) rigi->addForce(forward() * (force * dt() * 50));
        force -= dt();
    }
    if (timeToBoom <= 0) boom();
}

void GrenadeEffect::onCollisionEnter(const eng::Collision& c) {
    if (!ownSide(c.object)) force = 0;
}

void GrenadeEffect::boom() {
    if (!prefab) return;
    play(nameSource);
    force = 0;
    object().setTag(nameTag);
    if (sprite) sprite->setEnabled(false);
    if (box1) box1->setEnabled(false);
    if (box2) box2->setEnabled(true);
    explode(prefab);
    // Lifts the fuse far above zero, or update() would call boom() again in the frames before the
    // life timer ends the object.
    timeToBoom = 999;
    startLife(timeToDestroyAffterBoom);
}

void GrenadeEffect::describe(eng::TypeInfo<GrenadeEffect>& t) {
    t.ref("rigi", &GrenadeEffect::rigi)
        .ref("prefab", &GrenadeEffect::prefab)
        .field("nameTag", &GrenadeEffect::nameTag)
        .ref("box1", &GrenadeEffect::box1)
        .ref("box2", &GrenadeEffect::box2)
        .field("force", &GrenadeEffect::force)
        .field("timeToDestroyAffterBoom", &GrenadeEffect::timeToDestroyAffterBoom)
        .field("timeToBoom", &GrenadeEffect::timeToBoom)
        .field("nameSource", &GrenadeEffect::nameSource);
}
