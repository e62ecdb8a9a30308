/*
 * Supplies the helpers that effects build on, with the object's current tag as the key to its
 * side. That tag picks the layer, the contacts to pass through and the fighter to drive, and it is
 * copied onto explosions, so changing it changes these answers from then on.
 */
#include "weapons/effects/skill_effect.h"

#include "core/audio.h"
#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "fighters/pull.h"

void SkillEffect::takeSideLayer(eng::Object& o) {
    if (o.compareTag(tag::skillP)) o.setLayer(layer::weaponPlayer);
    if (o.compareTag(tag::skillE)) o.setLayer(layer::weaponEnemy);
}

float SkillEffect::dt() const {
    return scene().time().deltaTime;
}

eng::Vec2 SkillEffect::forward() const {
    return transform().right();
}

void SkillEffect::spin(float degrees) {
    eng::Vec3 e = transform().localEulerAngles();
    // Positive z turns counter-clockwise, so a clockwise turn subtracts: spin(10) takes 30 degrees
    // to 20.
    e.z -= degrees;
    transform().setLocalEulerAngles(e);
}

bool SkillEffect::ownSide(const eng::Object* other) const {
    // A missing object counts as foreign.
    return other && side::skillIgnores(object().tag(), other->tag());
}

eng::Object* SkillEffect::explode(const eng::Ref<eng::Object>& prefab) {
    if (!prefab) return nullptr;
    eng::Object& blast = scene().instantiate(*prefab, transform().position(), {0, 0, 0});
    // The copy needs its tag before takeSideLayer() can choose its layer.
    blast.setTag(object().tag());
    takeSideLayer(blast);
    return &blast;
}

void SkillEffect::startLife(float seconds) {
    // The first call wins: 2 s followed by a call with 1 s still ends at 2 s. end() ignores this
    // flag and can cut the life short.
    if (lifeStarted_) return;
    lifeStarted_ = true;
    scene().destroy(object(), seconds);
}

void SkillEffect::end() {
    scene().destroy(object());
}

void SkillEffect::play(std::string_view sound) const {
    if (Audio::instance && !sound.empty()) Audio::instance->PlaySound(sound);
}

void SkillEffect::stop(std::string_view sound) const {
    if (Audio::instance && !sound.empty()) Audio::instance->StopSound(sound);
}

void SkillEffect::drive(Pull* pull, eng::Vec2 direction, bool strong) const {
    if (!pull) return;
    if (object().compareTag(tag::skillP)) {
        strong ? pull->Bullet(direction) : pull->BulletClone(direction);
    } else if (object().compareTag(tag::skillE)) {
        strong ? pull->Bullet2(direction) : pull->BulletClone2(direction);
    }
}

eng::SpriteRenderer* ownSprite(const eng::Component& c) {
    return c.object().getComponent<eng::SpriteRenderer>();
}

eng::Collider* ownCollider(const eng::Component& c) {
    return c.object().getComponent<eng::Collider>();
}
