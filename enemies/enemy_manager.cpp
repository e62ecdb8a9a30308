/*
 * Keeps an enemy-side fighter's hit points and carries it from spawning to removal. `start`
 * gathers the parts below the object, and `update` then trades damage and knock-back factors with
 * the shared `SystemDamage`. The damage messages multiply those factors by the value they receive
 * and subtract the result from `HP`. A killing hit takes the body apart at once, while `update`
 * silences the fighter's attacks and starts the routine that reports the death to the battle
 * controller.
 */
#include "enemies/enemy_manager.h"

#include <string>

#include "core/audio.h"
#include "core/combat.h"
#include "enemies/ai.h"
#include "enemies/animation_controller_enemy.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_counter.h"
#include "enemies/enemy_armory.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "fighters/rag_doll.h"
#include "fighters/system_damage.h"
#include "progression/weapon_manager.h"

void EnemyManager::start() {
    audioManager = Audio::instance;
    if (!audioManager) eng::log::info("No found any audio");
    if (!systemDamage) systemDamage = scene().findObjectOfType<SystemDamage>();

    rb2d = getComponent<eng::Rigidbody2D>();
    local = getComponentInParent<EnemyCounter>();
    // The lists are reflected and may arrive filled, so each is cleared before it is gathered
    // again; otherwise parts would be listed twice.
    hinge.clear();
    for (auto* h : getComponentsInChildren<eng::HingeJoint2D>()) hinge.emplace_back(h);
    anim.clear();
    for (auto* a : getComponentsInChildren<eng::Animator>()) anim.emplace_back(a);
    ai = getComponent<AI>();
    weaponBase.clear();
    for (auto* c : getComponentsInChildren<eng::Collider>()) weaponBase.emplace_back(c);
    WeaponE = getComponent<CreateWeaponE>();
    body.clear();
    for (auto* b : getComponentsInChildren<AnimationControllerEnemy>()) body.emplace_back(b);
    // Must come before `ChangeLayer`, which walks `limbs_` and would find no limbs to move.
    limbs_ = body;
    const EnemyArmory* armory = EnemyArmory::of(scene());
    weaponController = armory ? armory->heldWeapon(object()) : nullptr;

    ChangeLayer();
}

void EnemyManager::update() {
    if (Slider) Slider->setValue(HP);

    // Runs before the death block so that the zeros written there have the last word; in the other
    // order a dead fighter would get its damage factors back in the same frame.
    if (systemDamage) {
        trueReceiveDamageSkill = systemDamage->trueDamageSkillPlayer;
        trueReceiveDamage = systemDamage->trueDamagePlayer;
        trueDamageBase = systemDamage->damageBase;
        forceKBReceive = systemDamage->trueKnockBPlayer;
        forceKBBase = systemDamage->KnockBase;
        // The outgoing fields are shared by all fighters, so one writes them only while its weapon
        // touches the player; if two do, the later update wins.
        if (CheckAttackFromEnemy) {
            systemDamage->trueDamageEnemy = trueDamage;
            systemDamage->trueDamageSkillEnemy = trueDamageSkill;
            systemDamage->trueKnockBEnemy = forceKB;
        }
    }

    if (HP <= 0) {
        startRoutine(waitGetDeath());
        trueDamage = trueDamageSkill = 0;
        trueReceiveDamage = trueReceiveDamageSkill = trueDamageBase = 0;
        if (ai) {
            // Clearing `ai` afterwards makes the drop and the switch-off happen once, although
            // this block runs in each frame of death.
            ai->DropWeapon();
            ai->setEnabled(false);
            ai = nullptr;
        }
        // A dead fighter's fists and feet strike nobody.
        for (const auto& c : weaponBase)
            if (c && c->object().compareTag(tag::weaponBaseE)) c->object().setActive(false);
        if (WeaponE && WeaponE->weaponManager)
            if (auto* c = WeaponE->weaponManager->getComponent<eng::Collider>())
                c->setEnabled(false);
        // Also a weapon the dead hand came to hold after the killing hit.
        disarmPickedWeapon();
    }

    KnockBackMe();

    if (P2 && systemDamage) systemDamage->timeP2 = timeCDWeapon;
}

// Sets the velocity outright instead of adding a push, so beyond 10 units the body is stopped, not
// left to drift.
void EnemyManager::KnockBackMe() {
    if (!systemDamage || !systemDamage->knockBack || !rb2d) return;
    const eng::Vec2 v = transform().position().xy() - systemDamage->local.xy();
    const float m = v.length();
    eng::log::info(std::to_string(m));
    // An enemy standing exactly on the player has no direction to fly in: it stops
    // rather than taking a velocity of NaN.
    const eng::Vec2 d = v.normalized();
    // Exactly 10 units still counts as near. The speed is then 2 * 25 * 50 = 2500 times the frame
    // time, about 41.7 at 1/60 s.
    const float s = m <= 10 ? 2.0f : 0.0f;
    rb2d->setVelocity(d * (s * 25 * 50 * scene().time().deltaTime));
}

void EnemyManager::holdWeapon(float damage, float skillDamage, float knockBack) {
    trueDamage = damage;
    trueDamageSkill = skillDamage;
    forceKB = knockBack;
}

// Only moves the body; hit points are lost through the damage messages.
void EnemyManager::onTriggerEnter(eng::Collider& other) {
    const eng::Object& o = other.object();
    if (o.compareTag(tag::weapon) || o.compareTag(tag::skillP))
        rag_doll::knockBack(rb2d.get(), object(), o, forceKBReceive, 25);
    if (o.compareTag(tag::weaponBaseP))
        rag_doll::knockBack(rb2d.get(), object(), o, forceKBBase, 27);
    // Hazards push player 2 only (computer enemies walk through them unhurt).
    if (P2 && o.compareTag(tag::trap)) rag_doll::knockBack(rb2d.get(), object(), o, 4, 25);
}

// With a factor of 10, a limb value of 1 takes 10 hit points and a doubled head value of 2 takes
// 20.
void EnemyManager::Damage(float damage) {
    HP -= trueReceiveDamage * damage;
    afterHit();
}

void EnemyManager::Damage2(float damage) {
    HP -= trueReceiveDamageSkill * damage;
    afterHit();
}

// The factor starts at 0 and is filled by `update`, so a bare-hand hit before the first update
// takes nothing unless the template sets another value.
void EnemyManager::DamageBase(float damage) {
    HP -= trueDamageBase * damage;
    if (audioManager && !nameSoundPunch.empty()) audioManager->PlaySound(nameSoundPunch);
    afterHit();
}

// Uses a fixed 10 hit points per unit instead of a factor from the referee: a value of 1.5 takes
// 15.
void EnemyManager::DamageTrap(float damage) {
    HP -= 10 * damage;
    if (HP <= 0) {
        startRoutine(waitGetDeath());
        fallApart();
    } else {
        trueDeath = false;
        if (systemDamage) systemDamage->trueDeath = false;
    }
}

// Also runs for hits on a fighter already at 0 or below, so whatever `fallApart` does must bear
// repeating.
void EnemyManager::afterHit() {
    if (HP <= 0) {
        trueDeath = true;
        fallApart();
    }
}

void EnemyManager::fallApart() {
    rag_doll::takeApart(hinge, anim);
    sendHideBody();
    // The pieces stay in the scene for `timeTrueDeath` seconds, 4 by default, before the fighter
    // is removed.
    startRoutine(rag_doll::removeAfter(*this, timeTrueDeath));
}

void EnemyManager::sendHideBody() {
    // Only one of these two calls acts: with a weapon creator the second returns at once, and
    // without one the first is skipped.
    if (WeaponE) WeaponE->disarm();
    disarmPickedWeapon();
    rag_doll::letGo(body);
}

void EnemyManager::disarmPickedWeapon() {
    // A dead fighter's weapon harms nobody: without this, a dead player 2 went on striking
    // with its sword, and could kill the winner under the popup that named it.
    if (WeaponE) return;
    EnemyArmory* armory = EnemyArmory::of(scene());
    if (!armory) return;
    // Asks for the weapon held now, since the one found at start may have been dropped or
    // replaced.
    if (eng::Component* held = armory->heldWeapon(object())) armory->makeInert(*held);
}

void EnemyManager::sumHitHead() {
    // `local` is let go once the death is reported, so later hits on the body no longer count.
    if (!local) return;
    IsSumHitHead += 1;
    local->sumHitHead();
}

void EnemyManager::sumHit() {
    if (!local) return;
    IsSumHit += 1;
    local->sumHit();
}

// Sets the spawn layer at once and leaves the way back to a routine, so the caller does not wait.
void EnemyManager::ChangeLayer() {
    setLimbLayers(layer::enemySpawning);
    startRoutine(waitTochangeNormal());
}

void EnemyManager::setLimbLayers(int layer) {
    for (const auto& limb : limbs_)
        if (limb) limb->object().setLayer(layer);
}

eng::Routine EnemyManager::waitGetDeath() {
    co_await eng::wait(0.001f);
    // Started in every frame of death: the first to end reports it and lets go.
    if (local) {
        local->death();
        local = nullptr;
    }
    // Without the referee, `update` stops refreshing the factors, so the zeros of death stay, and
    // `KnockBackMe` no longer moves the body.
    systemDamage = nullptr;
}

eng::Routine EnemyManager::waitTochangeNormal() {
    co_await eng::wait(1);
    setLimbLayers(layer::enemy);
}

// The message names are plain strings, separate from the methods: renaming a method here does not
// change the name that senders must use.
void EnemyManager::describe(eng::TypeInfo<EnemyManager>& t) {
    t.field("P2", &EnemyManager::P2)
        .ref("Slider", &EnemyManager::Slider)
        .field("HP", &EnemyManager::HP)
        .field("trueDamage", &EnemyManager::trueDamage)
        .field("trueDamageSkill", &EnemyManager::trueDamageSkill)
        .field("trueReceiveDamage", &EnemyManager::trueReceiveDamage)
        .field("trueReceiveDamageSkill", &EnemyManager::trueReceiveDamageSkill)
        .field("trueDamageBase", &EnemyManager::trueDamageBase)
        .field("timeTrueDeath", &EnemyManager::timeTrueDeath)
        .field("trueDeath", &EnemyManager::trueDeath)
        .field("CheckAttackFromEnemy", &EnemyManager::CheckAttackFromEnemy)
        .ref("weaponController", &EnemyManager::weaponController)
        .field("weaponBase", &EnemyManager::weaponBase)
        .field("hinge", &EnemyManager::hinge)
        .field("anim", &EnemyManager::anim)
        .ref("systemDamage", &EnemyManager::systemDamage)
        .field("forceKB", &EnemyManager::forceKB)
        .field("forceKBReceive", &EnemyManager::forceKBReceive)
        .field("forceKBBase", &EnemyManager::forceKBBase)
        .field("IsSumHitHead", &EnemyManager::IsSumHitHead)
        .field("IsSumHit", &EnemyManager::IsSumHit)
        .ref("rb2d", &EnemyManager::rb2d)
        .ref("ai", &EnemyManager::ai)
        .ref("WeaponE", &EnemyManager::WeaponE)
        .field("body", &EnemyManager::body)
        .ref("audioManager", &EnemyManager::audioManager)
        .field("nameSoundPunch", &EnemyManager::nameSoundPunch)
        .field("timeCDWeapon", &EnemyManager::timeCDWeapon)
        .message("Damage", &EnemyManager::Damage)
        .message("Damage2", &EnemyManager::Damage2)
        .message("DamageBase", &EnemyManager::DamageBase)
        .message("DamageTrap", &EnemyManager::DamageTrap)
        .message("sumHit", &EnemyManager::sumHit)
        .message("sumHitHead", &EnemyManager::sumHitHead);
}
