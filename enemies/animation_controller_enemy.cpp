/*
 * Runs one limb of an enemy: contacts with player-side weapons, bare hands and skills become
 * damage and score messages for the object that holds the EnemyManager. The damage paths share
 * LimitAttack, which caps how many hits get through, and hurt, which update passes to the animator
 * and a timed routine clears. A contact hit also frees the joint from its limits until that
 * routine, or the weapon's leaving, restores them. A separate routine fades the sprite out.
 */
#include "enemies/animation_controller_enemy.h"

#include "core/combat.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace {
bool otherTagged(const eng::Collision& c, std::string_view t) {
    return c.object && c.object->compareTag(t);
}
}  // namespace

void AnimationControllerEnemy::start() {
    LimitAttack = 0;
    rgb2 = getComponent<eng::Rigidbody2D>();
    hinge = getComponent<eng::HingeJoint2D>();
    anim = getComponent<eng::Animator>();
    enemyManager = getComponentInParent<EnemyManager>();
    body = getComponent<eng::SpriteRenderer>();
    hurt = false;
    cloneDestination = destination;
}

void AnimationControllerEnemy::update() {
    if (anim) anim->setBool(animflag::hurt, hurt);
    // A routine starts on each frame that hurt is still set; the first to finish ends the state,
    // and the later ones repeat the same clearing.
    if (hurt) startRoutine(waitHurt());
    // Keeps the last destination that was set, even after the field itself is emptied.
    if (destination) cloneDestination = destination;
}

// Lets two hits through, then refuses. The count is not reset by time alone: at 2, the next
// contact is refused and starts the routine that zeroes it one second later.
bool AnimationControllerEnemy::blocked() {
    if (LimitAttack <= 1) return false;
    startRoutine(limitAttack());
    return true;
}

void AnimationControllerEnemy::onCollisionEnter(const eng::Collision& collision) {
    if (blocked()) return;
    if (otherTagged(collision, tag::weapon)) hit(msg::Damage, receiveDamage, true);
    if (otherTagged(collision, tag::weaponBaseP) && !pointDontBase)
        hit(msg::DamageBase, receiveDamage, true);
    if (otherTagged(collision, tag::skillP)) hit(msg::Damage2, receiveDamageSkill, true);
}

void AnimationControllerEnemy::onCollisionExit(const eng::Collision& collision) {
    if (!otherTagged(collision, tag::weapon)) return;
    // A held weapon moving away ends the hurt state at once, without waiting for timeHingeBack.
    hurt = false;
    setLimits(true);
}

void AnimationControllerEnemy::onTriggerEnter(eng::Collider& other) {
    if (blocked()) return;
    const eng::Object& o = other.object();
    if (o.compareTag(tag::trap) && Player2) {
        // A hazard hurts without counting as a hit for scoring.
        hurt = true;
        if (object().name() == kHeadName) receiveDamage *= 2;
        sendToFighter(msg::DamageTrap, receiveDamage);
        setLimits(false);
        ++LimitAttack;
    }
    if (o.compareTag(tag::skillP)) hit(msg::Damage2, receiveDamageSkill, true);
}

void AnimationControllerEnemy::takeDamge() {
    // Set before the cap is checked, so the limb still shows as hurt when the damage itself is
    // refused.
    hurt = true;
    if (blocked()) return;
    hit(msg::Damage2, receiveDamageSkill, false);
}

// The value is taken by reference, so a head's doubling stays in the field: a value of 10 reports
// 20 at the first hit and 40 at the second. A head hit sends sumHitHead as well as the ordinary
// sumHit.
void AnimationControllerEnemy::hit(std::string_view message, float& value, bool limp) {
    hurt = true;
    if (object().name() == kHeadName) {
        value *= 2;
        sendToFighter(msg::sumHitHead);
    }
    sendToFighter(message, value);
    sendToFighter(msg::sumHit);
    if (limp) setLimits(false);
    ++LimitAttack;
}

void AnimationControllerEnemy::sendToFighter(std::string_view message, float value) {
    // A limb that found no EnemyManager at start still reacts to hits but reports nothing.
    if (enemyManager) enemyManager->object().sendMessage(message, value);
}

void AnimationControllerEnemy::sendToFighter(std::string_view message) {
    if (enemyManager) enemyManager->object().sendMessage(message);
}

void AnimationControllerEnemy::setLimits(bool on) {
    if (hinge) hinge->setUseLimits(on);
}

void AnimationControllerEnemy::activelDis() {
    startRoutine(actionDisappear());
}

eng::Routine AnimationControllerEnemy::waitHurt() {
    co_await eng::wait(timeHingeBack);
    hurt = false;
    setLimits(true);
}

eng::Routine AnimationControllerEnemy::limitAttack() {
    co_await eng::wait(1);
    LimitAttack = 0;
}

// Waits one second, then fades over three: 1.5 s into the fade the alpha is 0.5. The sprite's own
// tint is replaced by white from the first step.
eng::Routine AnimationControllerEnemy::actionDisappear() {
    co_await eng::wait(1);
    constexpr float kFade = 3;
    float elapsed = 0;
    while (elapsed < kFade) {
        if (body) body->color = eng::Color{255, 255, 255, 1 - elapsed / kFade};
        co_await eng::nextFrame();
        elapsed += scene().time().deltaTime;
    }
    // The loop ends before it draws an alpha of 0, so the last step is set here.
    if (body) body->color = eng::Color{255, 255, 255, 0};
}

void AnimationControllerEnemy::describe(eng::TypeInfo<AnimationControllerEnemy>& t) {
    // Registering takeDamge as a message lets other objects trigger it by name.
    t.field("receiveDamage", &AnimationControllerEnemy::receiveDamage)
        .field("receiveDamageSkill", &AnimationControllerEnemy::receiveDamageSkill)
        .field("hurt", &AnimationControllerEnemy::hurt)
        .field("Player2", &AnimationControllerEnemy::Player2)
        .field("pointDontBase", &AnimationControllerEnemy::pointDontBase)
        .field("timeHingeBack", &AnimationControllerEnemy::timeHingeBack)
        .ref("anim", &AnimationControllerEnemy::anim)
        .ref("hinge", &AnimationControllerEnemy::hinge)
        .ref("enemyManager", &AnimationControllerEnemy::enemyManager)
        .ref("body", &AnimationControllerEnemy::body)
        .ref("rgb2", &AnimationControllerEnemy::rgb2)
        .ref("destination", &AnimationControllerEnemy::destination)
        .ref("cloneDestination", &AnimationControllerEnemy::cloneDestination)
        .field("LimitAttack", &AnimationControllerEnemy::LimitAttack)
        .message("takeDamge", &AnimationControllerEnemy::takeDamge);
}
