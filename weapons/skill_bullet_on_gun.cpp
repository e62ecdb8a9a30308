/*
 * Moves a projectile by setting its velocity each frame and ends it by contact or by time,
 * whichever comes first. A contact with the opposing side or the surroundings leaves an optional
 * blast behind, while running out of time leaves none.
 */
#include "weapons/skill_bullet_on_gun.h"

#include "core/combat.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "weapons/effects/skill_effect.h"

void SkillBulletOnGun::start() {
    rigi = getComponent<eng::Rigidbody2D>();
    // On its side's layer the collision matrix keeps it off its own fighter and weapons.
    SkillEffect::takeSideLayer(object());
}

void SkillBulletOnGun::update() {
    // With force 200 and a step of 0.02 s this gives 200 × 0.02 × 5 = 20 units per second.
    if (rigi) rigi->setVelocity(transform().right() * (force * scene().time().deltaTime * 5));
    // A wait is started every frame; the one from the first frame runs out first and sets the end.
    startRoutine(waitToDestroy());
}

void SkillBulletOnGun::onCollisionEnter(const eng::Collision& c) {
    if (!c.object) return;
    const std::string& own = object().tag();
    // An ignored contact returns before the blast and the removal, so the flight goes on.
    if (side::skillIgnores(own, c.object->tag())) {
        eng::log::info("yes");
        return;
    }
    if (prefab) {
        eng::Object& blast = scene().instantiate(*prefab, transform().position(), {0, 0, 0});
        // What a skill object creates fights on its side.
        blast.setTag(own);
        SkillEffect::takeSideLayer(blast);
    }
    scene().destroy(object());
}

eng::Routine SkillBulletOnGun::waitToDestroy() {
    co_await eng::wait(timeToDestroy);
    scene().destroy(object());
}

void SkillBulletOnGun::describe(eng::TypeInfo<SkillBulletOnGun>& t) {
    t.ref("rigi", &SkillBulletOnGun::rigi)
        .field("force", &SkillBulletOnGun::force)
        .field("timeToDestroy", &SkillBulletOnGun::timeToDestroy)
        .ref("prefab", &SkillBulletOnGun::prefab);
}
