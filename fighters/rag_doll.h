#pragma once
/// The rag doll's steps shared by every fighter root, the player's (`PlayerManager`) and the
/// enemy side's (`EnemyManager`): the knock-back push, taking the doll apart at death,
/// letting the limbs go and the death wait; and what a clash with the opposing weapon does
/// to the limb holding a weapon. Each fighter calls them in its own order.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace eng

namespace rag_doll {

/// Sets `body`'s velocity to point from `from` to `fighter`, with speed
/// factor × scale × 100 × the frame's scaled time step (units per second). Nothing without
/// a body; a fighter standing exactly on `from` stops (the direction is zero).
void knockBack(eng::Rigidbody2D* body, const eng::Object& fighter, const eng::Object& from,
               float factor, float scale);

/// Takes the doll apart: every hinge breaks at the least load (force and torque 1) and is
/// switched off, every animator stops. Emptied references are skipped.
void takeApart(const std::vector<eng::Ref<eng::HingeJoint2D>>& hinges,
               const std::vector<eng::Ref<eng::Animator>>& animators);

/// The death wait: removes `fighter`'s object `seconds` (scaled) after the routine starts.
eng::Routine removeAfter(eng::Component& fighter, float seconds);

/// Lets every limb go, each once: its destination is cleared, it fades out (`activelDis`)
/// and its entry is emptied, so that a second call does nothing.
template <class Limb>
void letGo(std::vector<eng::Ref<Limb>>& limbs) {
    for (auto& limb : limbs) {
        if (!limb) continue;
        limb->destination = nullptr;
        limb->activelDis();
        limb = nullptr;
    }
}

/// A clash with the opposing weapon numbs the limb holding a weapon for good: it passes on
/// no damage, is not hurt and loses its animator.
template <class Limb>
void numb(Limb& limb) {
    limb.receiveDamage = 0;
    limb.hurt = false;
    limb.anim = nullptr;
}

}  // namespace rag_doll
