#pragma once
/// A limb of the player's rag doll. Contacts with the other side's weapons, bare hands,
/// skills and hazards become hit reports to the fighter's `PlayerManager`; a hit limb
/// goes limp for `TimeHingeBack` seconds; a limb reports at most two hits until a
/// blocked contact has waited 0.5 s; at death the limb fades out.
#include <string>

#include "core/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/routine.h"

class PlayerManager;

class AnimationController : public eng::Component {
    ENG_COMPONENT(AnimationController)
  public:
    /// Sent with every hit report (a multiplier, 0 once numbed); the "Head" limb doubles it
    /// in place before each report.
    float receiveDamage = 1;
    bool hurt = false;
    bool testJet = false;        // while set, the limb's own collider is off
    float timeJet = 0;           // seconds `testJet` has been set
    bool pointDontBase = false;  // the limb ignores the other side's bare hands
    float TimeHingeBack = 1;     // seconds a hit limb stays limp
    eng::Ref<eng::Rigidbody2D> rgb2;
    eng::Ref<eng::Animator> anim;  // may be empty; a clashing weapon drops it
    eng::Ref<eng::HingeJoint2D> hinge;
    eng::Ref<PlayerManager> playerManager;
    eng::Ref<eng::SpriteRenderer> body;
    eng::Ref<eng::Object> destination;  // cleared by the fighter at death
    eng::Ref<eng::Object> cloneDestination;
    int LimitAttack = 0;  // hits counted since the last reset
    eng::Ref<Audio> audioManager;
    std::string nameSound;  // bare-hand hit on this limb

    /// Starts the fade-out: after 1 s the sprite fades to transparent over 3 s.
    void activelDis();

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionStay(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<AnimationController>& t);

  private:
    /// True (and a reset timer started) when two hits are already counted.
    bool blocked();
    void playSound();
    /// A hit: hurt, head doubling, the message, limp joint. A `scored` hit also reports
    /// "sumHitHead" (on the head) and "sumHit".
    void hit(std::string_view message, bool scored = true);
    void send(std::string_view message, bool withValue);
    void setLimits(bool on);

    eng::Routine waitHurt();
    eng::Routine limitAttack();
    eng::Routine actionDisappear();
};
