#pragma once
/// The scene's holder of the weapon catalogue: fighters, enemy weapon creation, battle
/// controllers and the lucky wheel read `weaponItem`. Its three operations hand a record
/// to the player's picker; nothing in the game calls them, so they can be bound to
/// controls.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/weapon.h"
#include "progression/weapon_hand.h"

class WeaponManager : public eng::Component {
    ENG_COMPONENT(WeaponManager)
  public:
    std::vector<Weapon*> weaponItem;  ///< all weapons, in catalogue order
    /// The player picker served; the first `PickWeapon` using this holder sets itself.
    eng::Ref<WeaponHand> weapon;
    std::vector<Weapon*> testWeapon;  ///< empty at construction; never cleared

    /// Every equipped record becomes the picker's `weapon` (the last one wins).
    void activeWeapon();
    /// The record whose id is the picker's `idItem` becomes its `weapon` (the last match).
    void test();
    /// Appends every owned and equipped record to `testWeapon`, then gives the picker a
    /// uniformly chosen entry of it (nothing, logged, while it is empty).
    void test1();

    static void describe(eng::TypeInfo<WeaponManager>& t);
};
