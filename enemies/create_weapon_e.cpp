#include "enemies/create_weapon_e.h"

#include "core/combat.h"
#include "enemies/ai.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "progression/lookup.h"
#include "progression/record_codec.h"
#include "progression/weapon_manager.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_equip.h"

void CreateWeaponE::start() {
    ai = getComponent<AI>();
    weaponController = object().getComponentInChildren<WeaponController>();
    createWeapon();
}

void CreateWeaponE::createWeapon() {
    const std::vector<Weapon*>* catalogue = weaponManager ? &weaponManager->weaponItem : nullptr;
    bool secondHand = true;
    if (!idItem.empty()) {
        if (catalogue)
            if (Weapon* r = findLastWeapon(*catalogue, idItem)) weapon = r;
    } else {
        // No weapon named: the first of the catalogue, held in one hand.
        weapon = nullptr;
        if (catalogue)
            for (Weapon* r : *catalogue)
                if (r) {
                    weapon = r;
                    break;
                }
        secondHand = false;
    }
    if (!weapon) {
        eng::log::error("No weapon to create for " + object().path() + " (id \"" + idItem + "\")");
        return;
    }

    Weapon carried = *weapon;
    carried.checkTwoHands = carried.checkTwoHands && secondHand;
    const EquipPoints points{head.get(), hand.get(), handRight.get(), leg.get()};
    if (WeaponController* created =
            equipWeapon(scene(), carried, points, {tag::weaponEnemy, layer::weaponEnemy, true}))
        setDamage(*created);

    weaponController = object().getComponentInChildren<WeaponController>();
    if (ai) ai->setWeaponController();
}

void CreateWeaponE::update() {
    if (weaponController) setDamage(*weaponController);
}

void CreateWeaponE::setDamage(WeaponController& held) const {
    if (!weapon) return;
    held.DamageWeapon = damageWeaponBase != 0 ? static_cast<float>(damageWeaponBase) : weapon->damage;
    held.DamageSkill =
        damageWeaponSkill != 0 ? static_cast<float>(damageWeaponSkill) : weapon->skillDamage;
}

void CreateWeaponE::describe(eng::TypeInfo<CreateWeaponE>& t) {
    t.field("idItem", &CreateWeaponE::idItem)
        .field("weapon", &CreateWeaponE::weapon)
        .ref("weaponManager", &CreateWeaponE::weaponManager)
        .field("damageWeaponBase", &CreateWeaponE::damageWeaponBase)
        .field("damageWeaponSkill", &CreateWeaponE::damageWeaponSkill)
        .ref("head", &CreateWeaponE::head)
        .ref("hand", &CreateWeaponE::hand)
        .ref("handRight", &CreateWeaponE::handRight)
        .ref("leg", &CreateWeaponE::leg)
        .ref("weaponController", &CreateWeaponE::weaponController)
        .ref("ai", &CreateWeaponE::ai);
}
