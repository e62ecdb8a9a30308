#include "shop/weapon_store_ui.h"

#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"

void WeaponStoreUI::start() {
    Loadweapon();
}

bool WeaponStoreUI::SaveWeapon() {
    return SaveSystem::SaveWeapon(*this);
}

void WeaponStoreUI::Loadweapon() {
    if (!SaveSystem::exists<WeaponData>()) return;
    if (std::optional<WeaponData> data = SaveSystem::LoadWeapon()) applyWeaponData(*data, weapon);
}

void WeaponStoreUI::Reset() {
    for (Weapon* w : weapon) {
        if (!w) continue;
        w->checkUse = false;
        w->checkBuy = false;
    }
    SaveWeapon();
    Loadweapon();
}

void WeaponStoreUI::ResetVideo() {
    eng::Preferences prefs;
    resetVideoCount(prefs);
}

void WeaponStoreUI::ResetLevel() {
    eng::Preferences prefs;
    resetLevelCount(prefs);
}

void WeaponStoreUI::describe(eng::TypeInfo<WeaponStoreUI>& t) {
    t.field("weapon", &WeaponStoreUI::weapon);
}
