/*
 * Points the player's picker at a record from the catalogue list, chosen by equipped flag, by id
 * or at random. Only the pointer is handed over, so picker and list share one record.
 */
#include "progression/weapon_manager.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "progression/lookup.h"

void WeaponManager::activeWeapon() {
    WeaponHand* picker = weapon.get();
    if (!picker) return;
    for (Weapon* r : weaponItem)
        if (r && r->checkUse) picker->weapon = r;
}

void WeaponManager::test() {
    WeaponHand* picker = weapon.get();
    if (!picker) return;
    if (Weapon* r = findLastWeapon(weaponItem, picker->idItem)) picker->weapon = r;
}

void WeaponManager::test1() {
    for (Weapon* r : weaponItem)
        if (r && r->checkBuy && r->checkUse) testWeapon.push_back(r);
    // The draw below needs at least one entry to index.
    if (testWeapon.empty()) {
        eng::log::info("no owned and equipped weapon to choose from");
        return;
    }
    Weapon* chosen = testWeapon[eng::random().range(0, static_cast<int>(testWeapon.size()))];
    if (WeaponHand* picker = weapon.get()) picker->weapon = chosen;
}
