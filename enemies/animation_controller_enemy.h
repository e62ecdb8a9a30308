#pragma once
/// A limb of an enemy-side fighter: turns contacts with the player side's weapons, bare
/// hands and skills (and hazards, for player 2) into hit reports to its `EnemyManager`,
/// goes limp for a moment after a hit, reports at most two hits until a one-second reset,
/// and fades out when the fighter dies.
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class EnemyManager;
namespace eng {
class Animator;
class Collider;
struct Collision;
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class AnimationControllerEnemy : public eng::Component {
    ENG_COMPONENT(AnimationControllerEnemy)
  public:
    /// Sent with weapon, bare-hand and hazard hits (a multiplier of the fighter's amount);
    /// doubled in place on the head.
    float receiveDamage = 1;
    /// Sent with skill hits (a multiplier of the fighter's amount); doubled in place on the
    /// head.
    float receiveDamageSkill = 1;
    bool hurt = false;
    bool Player2 = false;
    bool pointDontBase = false;
    float timeHingeBack = 1;  // seconds a hit limb stays limp
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::HingeJoint2D> hinge;
    eng::Ref<EnemyManager> enemyManager;
    eng::Ref<eng::SpriteRenderer> body;
    eng::Ref<eng::Rigidbody2D> rgb2;
    eng::Ref<eng::Object> destination;
    eng::Ref<eng::Object> cloneDestination;
    int LimitAttack = 0;

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& collision) override;
    void onCollisionExit(const eng::Collision& collision) override;
    void onTriggerEnter(eng::Collider& other) override;

    /// A skill hit without a contact (a beam's ray); the joint keeps its limits.
    void takeDamge();
    /// Starts the fade-out: after 1 s the sprite turns transparent over 3 s.
    void activelDis();

    eng::Routine waitHurt();
    eng::Routine limitAttack();
    eng::Routine actionDisappear();

    static void describe(eng::TypeInfo<AnimationControllerEnemy>& t);

  private:
    /// True (and the reset routine started) when this limb already reported two hits.
    bool blocked();
    void hit(std::string_view message, float& value, bool limp);
    void sendToFighter(std::string_view message, float value);
    void sendToFighter(std::string_view message);
    void setLimits(bool on);
};
