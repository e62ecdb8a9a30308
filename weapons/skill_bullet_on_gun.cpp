#include "weapons/skill_bullet_on_gun.h"

#include "core/combat.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace {
/// A skill object fights on its side's layer, so that the collision matrix keeps it off
/// its own fighter and weapons.
void takeSideLayer(eng::Object& o) {
    if (o.compareTag(tag::skillP)) o.setLayer(layer::weaponPlayer);
    if (o.compareTag(tag::skillE)) o.setLayer(layer::weaponEnemy);
}
}  // namespace

void SkillBulletOnGun::start() {
    rigi = getComponent<eng::Rigidbody2D>();
    takeSideLayer(object());
}

void SkillBulletOnGun::update() {
    if (rigi) rigi->setVelocity(transform().right() * (force * scene().time().deltaTime * 5));
    startRoutine(waitToDestroy());
}

void SkillBulletOnGun::onCollisionEnter(const eng::Collision& c) {
    if (!c.object) return;
    const std::string& own = object().tag();
    if (side::skillIgnores(own, c.object->tag())) {
        eng::log::info("yes");
        return;
    }
    if (prefab) {
        eng::Object& blast = scene().instantiate(*prefab, transform().position(), {0, 0, 0});
        // What a skill object creates fights on its side.
        blast.setTag(own);
        takeSideLayer(blast);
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
