/*
 * Arms an enemy from the weapon catalogue and keeps the weapon's damage up to date. `start` finds
 * the steering and the armory, then `createWeapon` picks a record, has the armory build it on the
 * fighter's mounts and tells the steering about it. From then on `update` writes the damage again
 * in each frame. The weapon itself is reached only through the armory, so without one nothing is
 * created, updated or disarmed.
 */
#include "enemies/create_weapon_e.h"

#include "enemies/ai.h"
#include "enemies/enemy_armory.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "progression/lookup.h"
#include "progression/record_codec.h"
#include "progression/weapon_manager.h"

void CreateWeaponE::start() {
    ai = getComponent<AI>();
    // The armory must be found before `createWeapon`, which gives up without it.
    armory_ = EnemyArmory::of(scene());
    weaponController = armory_ ? armory_->heldWeapon(object()) : nullptr;
    createWeapon();
}

void CreateWeaponE::createWeapon() {
    const std::vector<Weapon*>* catalogue = weaponManager ? &weaponManager->weaponItem : nullptr;
    const bool named = !idItem.empty();
    if (named) {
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
    }
    if (!weapon) {
        eng::log::error("No weapon to create for " + object().path() + " (id \"" + idItem + "\")");
        return;
    }
    if (!armory_) {
        eng::log::info("No armory in the scene: " + object().path() + " fights bare-handed");
        return;
    }
    const WeaponMounts mounts{head.get(), hand.get(), handRight.get(), leg.get()};
    // `named` doubles as the second-hand switch: only a weapon asked for by id gets its second
    // piece.
    if (eng::Component* created = armory_->createWeapon(*weapon, mounts, named))
        setDamage(*created);

    // Looked up again instead of keeping `created`, so a weapon the fighter already held is still
    // found when creation returned null.
    weaponController = armory_->heldWeapon(object());
    if (ai) ai->setWeaponController();
}

void CreateWeaponE::update() {
    // Repeated so that a change to either damage setting reaches the weapon in the next frame.
    if (weaponController) setDamage(*weaponController);
}

void CreateWeaponE::disarm() {
    if (weaponController && armory_) armory_->makeInert(*weaponController);
}

// The two settings are chosen independently: with a base of 7, a skill setting of 0 and a record
// of 12 and 30, the weapon gets 7 and 30.
void CreateWeaponE::setDamage(eng::Component& held) const {
    if (!weapon || !armory_) return;
    armory_->setDamage(
        held, damageWeaponBase != 0 ? static_cast<float>(damageWeaponBase) : weapon->damage,
        damageWeaponSkill != 0 ? static_cast<float>(damageWeaponSkill) : weapon->skillDamage);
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
