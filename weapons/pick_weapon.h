#pragma once
/// The human fighters' weapon hands: `PickWeapon` on player 1, `PickWeaponP2` on player 2
/// of the two-player battle. At battle start each creates the weapon equipped in the
/// store; its buttons fire the held weapon's skill and throw it away; a trigger area
/// around the fighter watches for weapons lying in the level, and the throw/pick button
/// then creates a fresh copy of the lying weapon in the hand, removing the lying one at
/// the area's next report.
///
#include <string>

#include "engine/scene/reflection.h"
#include "progression/quest.h"
#include "progression/weapon.h"
#include "progression/weapon_hand.h"

class PvpButtons;
class SetSkillController;
class WeaponController;
class WeaponManager;
namespace eng {
class Button;
class Collider;
class Text;
}  // namespace eng

/// `weapon` and `idItem` (of `WeaponHand`) are the record last created in the hand and the
/// catalogue id of the lying weapon the area reported last.
class WeaponPicker : public WeaponHand {
  public:
    bool checkWeapon = false;    // a lying weapon is inside the pick-up area
    bool destroyweapon = false;  // the next lying weapon the area reports is removed
    eng::Ref<WeaponManager> weaponManager;
    eng::Ref<eng::Object> head, hand, handRight, leg;
    eng::Ref<WeaponController> weaponController;  // the weapon held; empty when the hand is
    eng::Ref<eng::Text> text;                     // caption of the throw/pick button
    /// Run time: the two-player HUD, set by that mode before the fighter starts; the
    /// buttons of this hand's player are wired at start. Empty in the other modes.
    eng::Ref<PvpButtons> PVP;

    // Run time (not reflected): tallies over the fighter's life, for run reports: presses
    // that fired the skill, throws carried out and weapons picked up. A copy of a fighter
    // is a new fighter and starts them at 0.
    int skillsFired = 0;
    int throws = 0;
    int pickUps = 0;

    /// Equips the store-selected weapon; run once at start.
    void createWeapon();
    /// Equips the lying weapon the area reported; refused while a weapon is held.
    void pickUpWeapon();
    void setSkill();
    void setThrow();
    /// The held weapon is no longer counted (it stays in the dead fighter's hierarchy).
    void letGo() override;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

  protected:
    template <class T>
    static void describePicker(eng::TypeInfo<T>& t);

    /// The record used when none is equipped in the store.
    virtual Weapon* fallbackWeapon() const = 0;
    /// Steps of the record walk beyond the equipped one (player 1 remembers "01").
    virtual void visitRecord(Weapon&) {}
    /// Player 1 makes "weapon"-side weapons, player 2 "weaponEnemy"-side ones.
    virtual bool playerSide() const = 0;
    /// After a pick-up has equipped the lying weapon.
    virtual void pickedUp() {}
    /// Runs the equip steps with `record` and takes the new weapon as the held one.
    void equip(const Weapon& record);
    /// The skill button fires the held weapon; the throw/pick button throws, then picks up.
    void wireButtons(eng::Button* skillButton, eng::Button* throwButton);

  private:
    /// For a lying weapon inside the area: notes it and removes it when a pick-up asked
    /// for that. False for anything else.
    bool reportLying(eng::Collider& other);
};

class PickWeapon : public WeaponPicker {
    ENG_COMPONENT(PickWeapon)
  public:
    Weapon* weaponClone = nullptr;  // the default record, id "01"
    eng::Ref<SetSkillController> setJoy, setJoy2;
    Quest* quest = nullptr;  // counts weapon pick-ups

    void start() override;

    static void describe(eng::TypeInfo<PickWeapon>& t);

  protected:
    Weapon* fallbackWeapon() const override { return weaponClone; }
    void visitRecord(Weapon& r) override;
    bool playerSide() const override { return true; }
    void pickedUp() override;
};

class PickWeaponP2 : public WeaponPicker {
    ENG_COMPONENT(PickWeaponP2)
  public:
    void start() override;

    static void describe(eng::TypeInfo<PickWeaponP2>& t);

  protected:
    Weapon* fallbackWeapon() const override;
    bool playerSide() const override { return false; }
};
