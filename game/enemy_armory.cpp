/*
 * Carries out the computer enemies' weapon requests on WeaponController, which held recovers from
 * the plain component that heldWeapon or createWeapon gave out.
 */
#include "game/enemy_armory.h"

#include "core/combat.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_equip.h"

namespace {
// Null for a component of another type; the methods that take a weapon then do nothing.
WeaponController* held(eng::Component& c) {
    return dynamic_cast<WeaponController*>(&c);
}
}  // namespace

eng::Component* WeaponArmory::heldWeapon(const eng::Object& fighter) const {
    return fighter.getComponentInChildren<WeaponController>();
}

eng::Component* WeaponArmory::createWeapon(const Weapon& record, const WeaponMounts& mounts,
                                           bool secondHand) {
    // Works on a copy so that the caller's record keeps its own flag. The copy's checkTwoHands
    // needs both sides: a record with true and a secondHand of false gives false.
    Weapon carried = record;
    carried.checkTwoHands = record.checkTwoHands && secondHand;
    return equipWeapon(scene_, carried, {mounts.head, mounts.hand, mounts.handRight, mounts.leg},
                       {tag::weaponEnemy, layer::weaponEnemy, true});
}

void WeaponArmory::setDamage(eng::Component& weapon, float damage, float skillDamage) const {
    if (WeaponController* w = held(weapon)) {
        w->DamageWeapon = damage;
        w->DamageSkill = skillDamage;
    }
}

void WeaponArmory::fireSkill(eng::Component& weapon) {
    if (WeaponController* w = held(weapon)) w->Skill();
}

void WeaponArmory::throwAway(eng::Component& weapon) {
    if (WeaponController* w = held(weapon)) w->Throw();
}

void WeaponArmory::makeInert(eng::Component& weapon) {
    if (WeaponController* w = held(weapon)) w->enableWeapon = true;
}
