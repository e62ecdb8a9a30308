#pragma once
/// The component on every weapon object, held, falling or lying in the level. Each frame
/// it works out from its ancestors which side holds it and re-tags itself, and writes its
/// damage, skill damage and knock-back into its holder's manager; the struck side's limbs
/// apply them. It reacts to contacts with the ground, the opposing fighter and the
/// opposing weapon, throws itself away as a free copy that lands as a pick-up, and fires
/// its skill with a use count and a cooldown.
///
/// Fields marked "run time" are not reflected. A thrown weapon is a copy made by
/// `instantiate`: `start` works the run-time fields out again on the copy, and `Throw`
/// hands the copy `skillUses` so that the count goes on over the weapon's life.
#include <string>
#include <vector>

#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "progression/weapon.h"

class Audio;
class Laze;
class AnimationController;
class AnimationControllerEnemy;
class EnemyManager;
class PlayerManager;
class WeaponHolder;
namespace eng {
class Collider;
class Rigidbody2D;
struct Collision;
}  // namespace eng

/// The marker on the second-hand piece of a two-handed weapon.
class CloneWeaponController : public eng::Component {
    ENG_COMPONENT(CloneWeaponController)
};

class WeaponController : public eng::Component {
    ENG_COMPONENT(WeaponController)
  public:
    Weapon* weapon = nullptr;  // the catalogue record this template represents
    std::string id;            // copied from the record at start; read by the pick-up areas
    float DamageWeapon = 0;    // hit points one strike takes, from the record at start
    float DamageSkill = 0;     // hit points one skill hit takes, from the record at start
    float forceKB = 0;         // knock-back factor (a multiplier, >= 0), from the record at start
    int numberFireAccept = 0;  // skill uses allowed before the cooldown
    int test = 0;              // skill uses since the last cooldown began
    float timeToFire = 0;      // seconds of cooldown left; counts down every frame without a floor
    bool acceptToFire = false;
    bool checkUse = false;       // sits in a fighter's hierarchy
    bool checkPlayer = false;    // held by the player side (meaningful while `checkUse`)
    bool enableWeapon = false;   // set by a dying enemy: the weapon turns into inert ground
    bool checkGround = false;    // a contact with "ground" or "sky" is on
    bool checkInTarget = false;  // a contact with the opposing fighter is on
    float TIME_GROUND = 1;       // seconds of ground contact before the weapon passes through
    eng::Ref<eng::Object> FirePoint;
    eng::Ref<eng::Object> skill;  // template copied at the fire point on each use
    bool skillOther = false;      // a use also fires the weapon's own effect object
    eng::Ref<eng::Object> impactEffect;
    eng::Ref<Laze> laze;  // the beam emitter, fired at `impactEffect` with the own effect part
    std::string audioName;  // played on each skill use
    eng::Ref<eng::Object> otherEffect;
    float timeActivelEffect = 0.5f;  // seconds `otherEffect` stays shown
    bool activelScale = false;
    float scaleNumber = 3;  // uniform scale while enlarged (a factor)
    float timeScale = 1;    // seconds the enlarging or vanishing lasts
    bool checkMagnum = false;
    eng::Vec3 scaleNormal{1, 1, 1};  // local scale at start, put back after enlarging
    eng::Ref<eng::Object> VFXOnGround;
    eng::Ref<eng::Object> weapon2;
    eng::Ref<CloneWeaponController> rightHands;
    std::vector<eng::Ref<eng::Collider>> allCol;
    std::vector<eng::Ref<eng::Object>> trans;  // own object, then every ancestor
    eng::Ref<AnimationController> animP;
    eng::Ref<AnimationControllerEnemy> animE;
    eng::Ref<PlayerManager> playerManager;
    eng::Ref<EnemyManager> enemyManager;
    eng::Ref<eng::Rigidbody2D> rigi;
    eng::Ref<Audio> audioManager;
    std::string audioColl;  // played when the weapon strikes the opposing fighter
    /// Run time: skill uses counted over this weapon's life (reports; never reset, carried
    /// on the thrown copy). A weapon picked up is created afresh and starts at 0.
    int skillUses = 0;

    /// At most this many weapons lie in the level as pick-ups: when one more comes to lie,
    /// the one that has lain longest is removed, so that drops and throws that nobody
    /// picks up do not pile up over a long battle.
    static constexpr size_t kMostLying = 12;

    /// Leaves a free copy at the fire point (at the weapon itself when the way there goes
    /// into the ground or the ceiling), under the battle the thrower fights in (top level
    /// without one), and removes the held weapon with its second-hand piece; refused ("Yot
    /// can't because ground") while touching the ground or the opponent.
    void Throw();
    /// One skill use: a copy of `skill` at the fire point and/or the own effect object,
    /// tagged with the holder's side; counts towards the cooldown.
    void Skill();
    /// Uniform scale `scaleNumber` for `timeScale` seconds.
    void ScaleWeapon();
    /// Sprites off and colliders pass-through for `timeScale` seconds.
    void Vanish();
    /// Shows `otherEffect` for `timeActivelEffect` seconds.
    void Flash();
    /// Re-tags the weapon after the side found among its ancestors.
    void checkWeaponTarget();
    /// Writes damage, skill damage and knock-back into the holder.
    void sendtrueDamage();

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionStay(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;
    void onTriggerExit(eng::Collider& other) override;

    static void describe(eng::TypeInfo<WeaponController>& t);

  private:
    bool heldAtStart() const { return heldAtStart_; }
    void setAllTriggers(bool trigger);
    void setSprites(bool on);
    void play(const std::string& name);
    /// Marks an enemy-side use so that the enemy's values reach the referee for 0.1 s.
    void enemySideUse();
    void countUse(int allowed);

    eng::Routine waitTochangeCollider();
    eng::Routine waitcheck();
    eng::Routine waitToHideVFX();
    eng::Routine backToNormal();
    eng::Routine backMagnum();

    /// Run time: the fighter holding this weapon when it started (`playerManager` or
    /// `enemyManager`); empty for a weapon lying or thrown.
    eng::Ref<WeaponHolder> holder_;
    bool heldAtStart_ = false;
    /// The frame (counted from 1) in which this weapon came to lie as a pick-up; 0 before.
    uint64_t landedFrame_ = 0;
    void clearLyingWeapons();
};
