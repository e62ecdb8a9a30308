/*
 * Holds the push and death steps that fighter roots share. The functions keep no state: the caller
 * passes its own body, joints and animators and decides the order.
 */
#include "fighters/rag_doll.h"

#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/scene/scene.h"

namespace rag_doll {

void knockBack(eng::Rigidbody2D* body, const eng::Object& fighter, const eng::Object& from,
               float factor, float scale) {
    if (!body) return;
    const eng::Vec2 d =
        (fighter.transform().position().xy() - from.transform().position().xy()).normalized();
    // Replaces the old velocity. Factor 2.5, scale 25 and a 0.02 s frame give 125 units per
    // second.
    body->setVelocity(d * (factor * scale * 100 * fighter.scene().time().deltaTime));
}

void takeApart(const std::vector<eng::Ref<eng::HingeJoint2D>>& hinges,
               const std::vector<eng::Ref<eng::Animator>>& animators) {
    for (const auto& h : hinges) {
        if (!h) continue;
        h->setBreakForce(1);
        h->setBreakTorque(1);
        h->setEnabled(false);
    }
    for (const auto& a : animators)
        if (a) a->setEnabled(false);
}

eng::Routine removeAfter(eng::Component& fighter, float seconds) {
    // `fighter` is held by reference across the wait, so it must still exist when the routine
    // resumes.
    co_await eng::wait(seconds);
    fighter.scene().destroy(fighter.object());
}

}  // namespace rag_doll
