#pragma once
/// The player-side fighter, on the root of its rag doll. The root's trigger handler takes
/// hit points and pushes the body away from what struck it; the limbs' hit messages give
/// the feedback (sound, health-bar flash, camera shake, vibration) and run the death test.
/// A blow on the root that no limb reports still ends in death: a fighter found below zero
/// in a frame with no death begun falls then, so that no battle waits on it for ever. It
/// also runs the four power spells and takes the rag doll apart at death.
///
/// Fields marked "run time" are not reflected: a copy made by `instantiate` starts with
/// their defaults, and `start` finds the limbs, joints, animators, body and sound manager
/// again and keeps the authored protection length.
#include <string>
#include <vector>

#include "core/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/routine.h"
#include "engine/ui/slider.h"
#include "fighters/spell_buttons.h"
#include "fighters/weapon_holder.h"
#include "progression/quest.h"
#include "progression/weapon_hand.h"

class AnimationController;
class CameraShakeController;
class SettingControllerUI;
class SystemDamage;

class PlayerManager : public WeaponHolder {
    ENG_COMPONENT(PlayerManager)
  public:
    eng::Ref<SettingControllerUI> setting;  // the settings; its vibration flag is read each frame
    bool Activevibration = false;           // copy of the settings' flag; a hit vibrates when set
    eng::Ref<eng::Slider> slider;           // one-player health bar, with a ControllerHPBar
    eng::Ref<eng::Slider> sliderPVP;        // player 1's bar in the two-player mode
    float HP = 100;                         // hit points; dead at 0 or below
    // Hit points one strike, and one skill hit, of the held weapon take; written by the
    // weapon each frame.
    float trueDamage = 10;
    float trueDamageSkill = 0;
    float trueReceiveDamage = 10;       // hit points lost per trigger contact with an enemy weapon
    float trueReceiveDamageSkill = 10;  // hit points lost per trigger contact with an enemy skill
    float trueReceiveDamageBase = 0;    // hit points lost per contact with bare hands or a hazard
    float timeTrueDeath = 4;            // seconds from death to the removal of the fighter
    float forceKB = 0;                  // knock-back factor of the held weapon (a multiplier, >= 0)
    float forceKBReceive = 0;           // knock-back factor of enemy weapons and skills
    float forceKBBase = 0;              // knock-back factor of enemy bare hands
    bool trueDeath = false;
    std::vector<eng::Ref<eng::HingeJoint2D>> hinge;  // run time
    std::vector<eng::Ref<eng::Animator>> anim;       // run time
    /// The power-button sets of the two control layouts; their `spell1`..`spell4` run
    /// the four spells.
    eng::Ref<SpellButtons> setJoy, setJoy2;
    eng::Ref<SystemDamage> systemDamage;
    eng::Ref<CameraShakeController> shake;  // may be empty
    eng::Ref<WeaponHand> pick;              // the weapon hand on this object, taken at start
    float maxHP = 100;                      // hit points: the ceiling for healing
    float spellHP = 0;  // hit points restored by one heal; a fifth of the starting HP, set at start
    bool protect = false;
    float timeProtect = 30;           // seconds of protection left
    float beforeTimeProtect = 0;      // run time: seconds, the authored protection length
    eng::Ref<eng::Rigidbody2D> rb2d;  // run time
    std::vector<eng::Ref<AnimationController>> body;  // run time; an entry is cleared once let go
    Quest* quest = nullptr;                           // counts spell uses
    eng::Ref<eng::ParticleSystem> heal, protectSpell, FreezeSpell, PowSpell;
    eng::Ref<Audio> audioManager;  // run time
    std::string nameSoundPunch;    // limb hit
    std::string nameSoundPunch2;   // trigger hit
    std::string nameSoundHeal, nameSoundProtect, nameSoundFrezze, nameSoundPower;
    eng::Vec3 newLocal;      // run time: world position of the root while alive
    float timeCDWeapon = 0;  // seconds: the held weapon's skill cooldown, written by the weapon
    /// Run time: the two-player controller's object above the fighter, set by that mode
    /// when the fighter joins its arena; empty in the other modes. While set, the fighter's
    /// hits, head hits and final fall go to it as player 1's ("sumHitP1", "sumHitHeadP1",
    /// "deathP1", the last once: the link is dropped after it) and the flash goes to
    /// `sliderPVP`, also after death.
    eng::Ref<eng::Object> localPVP;

    // Hit messages from the limbs; the value is not used on this side.
    void Damage(float damage);
    void DamageBySkill(float damage);
    void DamageBase(float damage);
    void DamageTrap(float damage);
    void sumHit();
    void sumHitHead();
    void offAudio();

    // The power spells; each works only while alive and counts a use on `quest`.
    void HealSpell();
    void Protect();
    /// Sends "FreezeEnemy" to every ancestor: the battle controller above stops its enemies.
    void Freeze();
    void Block();

    /// Lets every limb go (each once): its destination is cleared and it fades out.
    void sendHideBody();

    void holdWeapon(float damage, float skillDamage, float knockBack) override;
    void weaponReady(float cooldownSeconds) override { timeCDWeapon = cooldownSeconds; }
    void weaponThrown() override { timeCDWeapon = 0; }

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeInfo<PlayerManager>& t);

  private:
    enum class Hit { Weapon, Skill, Base, Trap };
    void onHit(Hit kind);
    /// The death steps of a hit that finds the hit points at 0 or below.
    void fall();
    bool falling_ = false;  // run time: the death steps have run
    void play(const std::string& name);
    /// The health-bar flash on the bar's own ControllerHPBar.
    void flash(eng::Slider* bar);
    bool countSpell();
    /// Puts the four spells on one layout's power buttons, in place of earlier listeners.
    void wireSpells(SpellButtons* joy);

    eng::Routine waitToDeath();
};
