/*
 * Supplies the scene components of this folder with their reflected fields and registers the
 * types. Each `describe` binds a member to the name it is reflected under, so renaming the member
 * alone leaves that name unchanged.
 */
#include "progression/controller_system_skins.h"
#include "progression/data_id.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"
#include "progression/weapon_manager.h"

void WeaponManager::describe(eng::TypeInfo<WeaponManager>& t) {
    t.field("weaponItem", &WeaponManager::weaponItem)
        .field("testWeapon", &WeaponManager::testWeapon);
}

void ControllerSystemSkins::start() {
    // There is no early exit: with worn costumes of 100 and then 150 HP, 150 stays.
    for (const Cotsume* c : cotsume)
        if (c && c->checkUse) hpForPVP = c->HP;
}

void ControllerSystemSkins::describe(eng::TypeInfo<ControllerSystemSkins>& t) {
    t.field("cotsume", &ControllerSystemSkins::cotsume)
        .field("hpForPVP", &ControllerSystemSkins::hpForPVP);
}

void dataID::describe(eng::TypeInfo<dataID>& t) {
    t.field("id", &dataID::id);
}

void registerProgressionTypes(eng::TypeRegistry& types) {
    types.add<WeaponManager>().add<ControllerSystemSkins>().add<dataID>();
}
