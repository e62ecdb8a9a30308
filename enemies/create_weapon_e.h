#pragma once
/// The computer enemy's weapon: when the enemy starts it puts the catalogue weapon named
/// by `idItem` (the first catalogue weapon when empty) into the fighter's head, hand or
/// leg as an enemy-side weapon, and from then on keeps the held weapon's damage at the
/// enemy's own settings.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/weapon.h"

class AI;
class EnemyArmory;
class WeaponManager;

class CreateWeaponE : public eng::Component {
    ENG_COMPONENT(CreateWeaponE)
  public:
    std::string idItem;                     // catalogue id of the weapon to carry; may be empty
    Weapon* weapon = nullptr;               // the record carried; kept when `idItem` names none
    eng::Ref<WeaponManager> weaponManager;  // holder of the weapon catalogue
    int damageWeaponBase = 0;               // when not 0, replaces the record's damage
    int damageWeaponSkill = 0;              // when not 0, replaces the record's skill damage
    eng::Ref<eng::Object> head, hand, handRight, leg;
    eng::Ref<eng::Component> weaponController;  // the held weapon, handled through the armory
    eng::Ref<AI> ai;

    /// Creates the weapon in the hand; run once at start. With no record to carry it logs
    /// an error, and in a scene without an armory it logs that; the enemy then fights
    /// bare-handed.
    void createWeapon();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<CreateWeaponE>& t);

    /// At death: the held weapon turns into inert ground.
    void disarm();

  private:
    void setDamage(eng::Component& held) const;
    EnemyArmory* armory_ = nullptr;  // the scene's, found at start
};
