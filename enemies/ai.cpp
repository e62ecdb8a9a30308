/*
 * Steers an enemy at each physics step by overwriting its body's velocity, and runs the held
 * weapon's skill timer. The start settles the target, layer mask and weapon that the steps then
 * rely on, and one raycast decides between a direct move and a timed detour. Weapons are handled
 * through the scene's armory, so without one the enemy still moves but neither fires nor throws.
 */
#include "enemies/ai.h"

#include "core/combat.h"
#include "enemies/enemy_armory.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"

void AI::start() {
    timeCD = timeSkill;
    if (!target) {
        eng::Object* player = scene().findWithTag(tag::player);
        // With no player the enemy targets itself; the offset is then zero, so steer leaves the
        // body alone.
        target = player ? player : &object();
    }
    if (!rigi) rigi = getComponent<eng::Rigidbody2D>();
    armory_ = EnemyArmory::of(scene());
    mask_ = 0;
    // Layers outside 0 to 31 are skipped, because shifting a 32-bit value that far is undefined.
    for (int l : whatToHit)
        if (l >= 0 && l < 32) mask_ |= 1u << l;
    setWeaponController();
}

void AI::setWeaponController() {
    if (!armory_) armory_ = EnemyArmory::of(scene());
    weaponController = armory_ ? armory_->heldWeapon(object()) : nullptr;
}

void AI::fixedUpdate() {
    const float dt = scene().time().fixedDeltaTime;
    timeToMoveTarget -= dt;
    if (target) steer(timeToMoveTarget > 0, dt);

    if (weaponController && armory_) {
        // The countdown stands still while no weapon is held, then resumes from where it was.
        timeSkill -= dt;
        if (timeSkill <= 0) {
            armory_->fireSkill(*weaponController);
            timeSkill = timeCD;
        }
    }
}

void AI::steer(bool backOff, float dt) {
    const eng::Vec2 own = transform().position().xy();
    pos = own - target->transform().position().xy();
    const float D = pos.length();
    // Standing exactly on the target gives no direction: the body is left as it is.
    if (!(D > 0)) return;
    const eng::Vec2 a = pos / D;  // from the target to the enemy
    const eng::Vec2 along = backOff ? a : a * -1.0f;

    eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene());
    const bool blocked = mask_ != 0 && world && world->raycast(own, a * -1.0f, D, mask_);
    // Each factor is applied in turn, as the velocity has always been computed.
    auto set = [&](eng::Vec2 dir, float f1, float f2) {
        // With force 10 and a 0.02 s step, factors 10 and 1 give 2 units per second, and the
        // detour's 10 and 1.5 give 3.
        if (rigi) rigi->setVelocity(dir * force * dt * f1 * f2);
    };
    // Past 6 s the counter returns to 0 without setting a velocity, so the body keeps its last one
    // for that step.
    if (blocked) {
        cloneTime += dt;
        if (cloneTime > 0 && cloneTime <= 1.8f)
            set({0, 1}, 10, 1.5f);
        else if (cloneTime > 1.8f && cloneTime <= 4)
            set(along, 10, 1.5f);
        else if (cloneTime > 4 && cloneTime <= 6)
            set(along * -1.0f, 10, 1.5f);
        else
            cloneTime = 0;
        return;
    }
    cloneTime = 0;
    const float distance = eng::distance(own, target->transform().position().xy());
    // At exactly this distance neither branch runs and the previous velocity stands.
    if (distance > DistanceActiveAi)
        set(along, 10, 1);
    else if (distance < DistanceActiveAi)
        set(along, 5, 1);
}

void AI::DropWeapon() {
    if (eng::random().range(0, 100) < 70) return;
    if (weaponController && armory_)
        armory_->throwAway(*weaponController);
    else
        eng::log::info("don't have weapon");
}

void AI::describe(eng::TypeInfo<AI>& t) {
    t.ref("target", &AI::target)
        .field("force", &AI::force)
        .field("DistanceActiveAi", &AI::DistanceActiveAi)
        .field("delay", &AI::delay)
        .field("timeSkill", &AI::timeSkill)
        .field("timeCD", &AI::timeCD)
        .field("cloneTime", &AI::cloneTime)
        .ref("rigi", &AI::rigi)
        .field("pos", &AI::pos)
        .ref("weaponController", &AI::weaponController)
        .field("whatToHit", &AI::whatToHit)
        .field("timeToMoveTarget", &AI::timeToMoveTarget);
}
