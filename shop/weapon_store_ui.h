#pragma once
/// The weapon store: every weapon record in store order, saved in the weapon file. Only the
/// records and their file are here so far; the store's buttons and panel build on them.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/weapon.h"

class WeaponStoreUI : public eng::Component {
    ENG_COMPONENT(WeaponStoreUI)
  public:
    std::vector<Weapon*> weapon;  ///< all weapon records, in store order

    /// Applies the weapon file.
    void start() override;

    /// Writes the weapon file; false (logged) when it could not be written.
    bool SaveWeapon();
    /// Copies owned, equipped, damage and skill damage from the weapon file into the
    /// records by id; silently nothing when there is no file.
    void Loadweapon();
    /// Every weapon loses owned and equipped (upgraded damage stays); save; reload.
    void Reset();
    /// Deletes the preference "CountVideo". Weapons already given stay owned.
    void ResetVideo();
    /// Deletes the preference "level". Weapons already given stay owned.
    void ResetLevel();

    static void describe(eng::TypeInfo<WeaponStoreUI>& t);
};
