/*
 * Lets enemy code handle weapons as plain components through the EnemyArmory interface, without
 * depending on WeaponController.
 */
#pragma once
/// The armory of the computer enemies over the weapons module's held weapons.
#include "enemies/enemy_armory.h"

class WeaponArmory final : public EnemyArmory {
  public:
    explicit WeaponArmory(eng::Scene& scene) : scene_(scene) {}

    eng::Component* heldWeapon(const eng::Object& fighter) const override;
    eng::Component* createWeapon(const Weapon& record, const WeaponMounts& mounts,
                                 bool secondHand) override;
    void setDamage(eng::Component& weapon, float damage, float skillDamage) const override;
    void fireSkill(eng::Component& weapon) override;
    void throwAway(eng::Component& weapon) override;
    void makeInert(eng::Component& weapon) override;

  private:
    // Held by reference, so the scene must outlive the armory; createWeapon puts its weapons
    // there.
    eng::Scene& scene_;
};
