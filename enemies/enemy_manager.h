#pragma once
/// The root of every enemy-side fighter: computer enemies and player 2 of the two-player
/// battle. It turns the limbs' hit reports into hit-point losses (the referee's amount
/// times the value the limb sends), pushes the body away from what struck it, spends its
/// first second on a layer of its own, and takes the fighter apart when it dies.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "fighters/weapon_holder.h"

class AI;
class AnimationControllerEnemy;
class Audio;
class CreateWeaponE;
class EnemyCounter;
class SystemDamage;
namespace eng {
class Animator;
class Collider;
class HingeJoint2D;
class Rigidbody2D;
class Slider;
}  // namespace eng

class EnemyManager : public WeaponHolder {
    ENG_COMPONENT(EnemyManager)
  public:
    bool P2 = false;
    eng::Ref<eng::Slider> Slider;
    float HP = 100;         // hit points; dead at 0 or below
    float trueDamage = 10;  // hit points one strike of the held weapon takes; written by the weapon
    float trueDamageSkill = 10;         // hit points one hit of the held weapon's skill takes
    float trueReceiveDamage = 10;       // hit points per unit of a limb's weapon-hit value
    float trueReceiveDamageSkill = 10;  // hit points per unit of a limb's skill-hit value
    float trueDamageBase = 0;           // hit points per unit of a limb's bare-hand-hit value
    float timeTrueDeath = 4;            // seconds from death to the removal of the fighter
    bool trueDeath = false;
    /// Set and cleared by the held weapon while it touches the player.
    bool CheckAttackFromEnemy = false;
    eng::Ref<eng::Component>
        weaponController;  // the weapon found below at start; not used afterwards
    std::vector<eng::Ref<eng::Collider>> weaponBase;
    std::vector<eng::Ref<eng::HingeJoint2D>> hinge;
    std::vector<eng::Ref<eng::Animator>> anim;
    eng::Ref<SystemDamage> systemDamage;
    float forceKB = 0;         // knock-back factor of the held weapon (a multiplier, >= 0)
    float forceKBReceive = 0;  // knock-back factor of the player's weapon and skills
    float forceKBBase = 0;     // knock-back factor of the player's bare hands
    float IsSumHitHead = 0;  // head hits counted on this fighter for `local`
    float IsSumHit = 0;      // hits counted on this fighter for `local`
    /// Run time (not reflected; found again at start on a copy): the battle controller
    /// above, told of hits, head hits and the death, and let go once the death has gone out
    /// (so a death is counted once).
    eng::Ref<EnemyCounter> local;
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<AI> ai;  // the steering on this object; cleared in the first frame of death
    eng::Ref<CreateWeaponE> WeaponE;  // the weapon creator on this object
    std::vector<eng::Ref<AnimationControllerEnemy>> body;
    eng::Ref<Audio> audioManager;
    std::string nameSoundPunch;
    float timeCDWeapon = 0;  // seconds: the held weapon's skill cooldown (player 2 only)

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    void Damage(float damage);
    void Damage2(float damage);
    void DamageBase(float damage);
    void DamageTrap(float damage);
    void sumHit();
    void sumHitHead();

    /// While the referee's push-back flag is on: flung away from the player within 10
    /// units, stopped farther away.
    void KnockBackMe();
    /// Limbs to the spawn layer now, to the normal layer one second later.
    void ChangeLayer();
    /// Turns the held weapon into inert ground, then lets every limb go: each fades out once.
    void sendHideBody();

    void holdWeapon(float damage, float skillDamage, float knockBack) override;
    /// Only player 2 reports its cooldown to the referee.
    void weaponReady(float cooldownSeconds) override {
        if (P2) timeCDWeapon = cooldownSeconds;
    }
    void weaponThrown() override { timeCDWeapon = 0; }
    void strikingPlayer(bool on) override { CheckAttackFromEnemy = on; }

    eng::Routine waitGetDeath();
    eng::Routine waitTochangeNormal();

    static void describe(eng::TypeInfo<EnemyManager>& t);

  private:
    void afterHit();
    void fallApart();
    void setLimbLayers(int layer);
    /// The weapon in the hand of a fighter with no weapon creator (player 2, who picks its
    /// weapons up) becomes inert ground, as a computer enemy's does through its creator.
    void disarmPickedWeapon();

    /// Run time (not reflected; found again at start on a copy): the limbs as found at start,
    /// so that the layer change reaches them even after death has let them go from `body`.
    std::vector<eng::Ref<AnimationControllerEnemy>> limbs_;
};
