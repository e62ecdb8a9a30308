/*
 * Turns physics contacts on one limb into named messages for the fighter's PlayerManager, choosing
 * the message by the other object's tag. Each enter callback first asks blocked() whether the limb
 * may report, then hit() raises hurt, sends the messages, frees the joint and counts in
 * LimitAttack. Timed routines undo this later: waitHurt() restores the joint and limitAttack()
 * clears the count. update() passes hurt to the animator and starts the recovery wait.
 */
#include "fighters/animation_controller.h"

#include "engine/scene/scene.h"

#include "core/combat.h"
#include "fighters/player_manager.h"

void AnimationController::start() {
    // Both LimitAttack and hurt are described fields, so resetting them here keeps values from a
    // template out of play.
    LimitAttack = 0;
    audioManager = Audio::instance;
    rgb2 = getComponent<eng::Rigidbody2D>();
    hinge = getComponent<eng::HingeJoint2D>();
    anim = getComponent<eng::Animator>();
    playerManager = getComponentInParent<PlayerManager>();
    body = getComponent<eng::SpriteRenderer>();
    hurt = false;
}

void AnimationController::update() {
    if (anim) anim->setBool(animflag::hurt, hurt);
    if (hurt) startRoutine(waitHurt());
    eng::Collider* own = getComponent<eng::Collider>();
    if (testJet) {
        timeJet += scene().time().deltaTime;
        if (own) own->setEnabled(false);
    } else {
        // Runs on every update while testJet is clear, so a collider switched off elsewhere comes
        // back on the next update.
        if (own) own->setEnabled(true);
        timeJet = 0;
    }
    // Copied only while set, so cloneDestination keeps the last target after destination is
    // cleared.
    if (destination) cloneDestination = destination;
}

void AnimationController::setLimits(bool on) {
    if (hinge) hinge->setUseLimits(on);
}

// The value sent is receiveDamage as it stands at the call, so changes to it must come before the
// send.
void AnimationController::send(std::string_view message, bool withValue) {
    if (!playerManager) return;
    if (withValue)
        playerManager->object().sendMessage(message, receiveDamage);
    else
        playerManager->object().sendMessage(message);
}

void AnimationController::playSound() {
    if (audioManager && !nameSound.empty()) audioManager->PlaySound(nameSound);
}

// Counts of 0 and 1 pass, so two hits are reported and the third contact is refused. Only that
// refused contact starts the reset; without one the count stays at 2. The enter callbacks call
// this before they look for a damaging tag, so a harmless contact can start the reset too.
bool AnimationController::blocked() {
    if (LimitAttack <= 1) return false;
    startRoutine(limitAttack());
    return true;
}

void AnimationController::hit(std::string_view message, bool scored) {
    hurt = true;
    if (object().name() == kHeadName) {
        // The doubled value stays: starting from 1, successive head hits report 2, then 4, while 0
        // remains 0. It has to precede the damage message, which carries it.
        receiveDamage *= 2;
        if (scored) send(msg::sumHitHead, false);
    }
    send(message, true);
    if (scored) send(msg::sumHit, false);
    setLimits(false);
    LimitAttack += 1;
}

void AnimationController::onCollisionEnter(const eng::Collision& c) {
    if (!c.collider) return;
    const std::string& other = c.collider->object().tag();
    const bool bareHand = other == tag::weaponBaseE && !pointDontBase;
    // Played before the limit is checked, so a bare-hand contact is heard even when its hit is
    // refused.
    if (bareHand) playSound();
    if (blocked()) return;
    if (other == tag::weaponEnemy) {
        hit(msg::Damage);
    } else if (bareHand) {
        playSound();
        hit(msg::DamageBase);
    } else if (other == tag::skillE) {
        hit(msg::DamageBySkill);
    }
}

void AnimationController::onTriggerEnter(eng::Collider& otherCollider) {
    const std::string& other = otherCollider.object().tag();
    // A bare hand that arrives as a trigger only makes the sound; damage from it is reported by
    // onCollisionEnter().
    if (other == tag::weaponBaseE && !pointDontBase) playSound();
    if (blocked()) return;
    if (other == tag::trap) {
        // A hazard hurts without counting as a hit for scoring, even on the head.
        hit(msg::DamageTrap, false);
    } else if (other == tag::skillE) {
        hit(msg::DamageBySkill);
    }
}

void AnimationController::onCollisionStay(const eng::Collision& c) {
    if (!c.collider) return;
    const std::string& other = c.collider->object().tag();
    if (timeJet >= 2.5f && timeJet < 3.5f &&
        (other == tag::weapon || other == tag::sky || other == tag::ground || other == tag::enemy ||
         other == tag::weaponEnemy))
        testJet = true;
}

void AnimationController::onCollisionExit(const eng::Collision& c) {
    if (c.collider && c.collider->object().tag() == tag::weaponEnemy) {
        // Losing contact with an enemy weapon ends the hurt state at once, without waiting for
        // waitHurt().
        hurt = false;
        setLimits(true);
        send(msg::offAudio, false);
    }
    testJet = false;
}

void AnimationController::activelDis() {
    startRoutine(actionDisappear());
}

eng::Routine AnimationController::waitHurt() {
    co_await eng::wait(TimeHingeBack);
    hurt = false;
    setLimits(true);
}

eng::Routine AnimationController::limitAttack() {
    co_await eng::wait(0.5f);
    LimitAttack = 0;
}

eng::Routine AnimationController::actionDisappear() {
    co_await eng::wait(1.0f);
    constexpr float kFade = 3.0f;
    float elapsed = 0;
    while (elapsed < kFade) {
        // Alpha runs from 1 to 0 while the colour channels run to 255: 1.5 s into the fade it is
        // 0.5.
        if (body) body->color = {255, 255, 255, 1.0f - elapsed / kFade};
        co_await eng::nextFrame();
        elapsed += scene().time().deltaTime;
    }
    // The loop's last step leaves alpha slightly above 0, so full transparency is set here.
    if (body) body->color = {255, 255, 255, 0.0f};
}

// The joint, animator, sprite and manager references are left out because start() looks them up.
void AnimationController::describe(eng::TypeInfo<AnimationController>& t) {
    t.field("receiveDamage", &AnimationController::receiveDamage)
        .field("hurt", &AnimationController::hurt)
        .field("testJet", &AnimationController::testJet)
        .field("timeJet", &AnimationController::timeJet)
        .field("pointDontBase", &AnimationController::pointDontBase)
        .field("TimeHingeBack", &AnimationController::TimeHingeBack)
        .ref("destination", &AnimationController::destination)
        .ref("cloneDestination", &AnimationController::cloneDestination)
        .field("LimitAttack", &AnimationController::LimitAttack)
        .field("nameSound", &AnimationController::nameSound);
}
