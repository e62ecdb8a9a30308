/*
 * Keeps a human fighter's hand in step with the weapon catalogue, the buttons and the lying
 * weapons nearby. At start a record is chosen and equipped, and the buttons are wired to the
 * throw, pick-up and skill actions. The trigger callbacks note a lying weapon's id, pickUpWeapon
 * turns that id into a record and equips it, and the next report removes the lying object. The
 * weaponController reference decides which actions are open: skill and throw need it set, pick-up
 * needs it empty.
 */
#include "weapons/pick_weapon.h"

#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/lookup.h"
#include "progression/record_codec.h"
#include "progression/weapon_manager.h"
#include "weapons/set_skill_controller.h"
#include "weapons/two_player_view.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_equip.h"

namespace {

/// Runs `action` on the picker while it lives: buttons outlive the fighters they serve
/// (a dead fighter is removed, a revived one wires the buttons anew).
std::function<void()> whileAlive(WeaponPicker& picker, void (WeaponPicker::*action)()) {
    return [ref = eng::Ref<WeaponPicker>(picker), action] {
        if (WeaponPicker* p = ref.get()) (p->*action)();
    };
}

}  // namespace

void WeaponPicker::wireButtons(eng::Button* skillButton, eng::Button* throwButton) {
    if (skillButton) {
        skillButton->removeAllListeners();
        skillButton->addListener(whileAlive(*this, &WeaponPicker::setSkill));
    }
    if (throwButton) {
        throwButton->removeAllListeners();
        // Both listeners run on one press, and their order matters. With a weapon in hand,
        // setThrow throws it and the reference still resolves, so pickUpWeapon refuses. With an
        // empty hand, setThrow returns and pickUpWeapon goes ahead. In the reverse order a weapon
        // just picked up could be thrown by the same press.
        throwButton->addListener(whileAlive(*this, &WeaponPicker::setThrow));
        throwButton->addListener(whileAlive(*this, &WeaponPicker::pickUpWeapon));
    }
}

// When several records are marked as used, the last one wins: with the second and fourth marked,
// the fourth is equipped.
void WeaponPicker::createWeapon() {
    Weapon* chosen = nullptr;
    if (weaponManager)
        for (Weapon* r : weaponManager->weaponItem) {
            if (!r) continue;
            if (r->checkUse) chosen = r;
            // The walk must not stop at the first match, because player 1's fallback record is
            // remembered by this call.
            visitRecord(*r);
        }
    weapon = chosen ? chosen : fallbackWeapon();
    if (!weapon) {
        eng::log::error("No weapon to equip for " + object().path());
        return;
    }
    equip(*weapon);
}

void WeaponPicker::equip(const Weapon& record) {
    const EquipPoints points{head.get(), hand.get(), handRight.get(), leg.get()};
    const EquipSide side{playerSide() ? tag::weapon : tag::weaponEnemy,
                         playerSide() ? layer::weaponPlayer : layer::weaponEnemy, false};
    WeaponController* created = equipWeapon(scene(), record, points, side);
    if (created && playerSide()) created->DamageSkill = record.skillDamage;
    // The held weapon is looked up below the fighter rather than taken from the returned pointer,
    // which may be null.
    weaponController = object().getComponentInChildren<WeaponController>();
}

void WeaponPicker::pickUpWeapon() {
    if (weaponController) {
        // A refused press also drops the note of a lying weapon; the area's next report sets it
        // again.
        checkWeapon = false;
        eng::log::info("don't see any weapon close!");
        return;
    }
    // Without this check a press with nothing in reach would equip the last record again.
    if (!checkWeapon) return;
    if (weaponManager)
        if (Weapon* r = findLastWeapon(weaponManager->weaponItem, idItem)) weapon = r;
    if (text) text->text = "Throw";
    if (weapon) equip(*weapon);
    // Only the id of the lying weapon is kept, not the object, so its removal is left to
    // reportLying.
    destroyweapon = true;
    ++pickUps;
    pickedUp();
}

void WeaponPicker::letGo() {
    // Only the reference is dropped and the object is left alone. Skill and throw presses are
    // refused from here on.
    weaponController = nullptr;
}

void WeaponPicker::setSkill() {
    if (!weaponController) {
        eng::log::info("don't have weapon");
        return;
    }
    // Skill returns nothing and may decline, for instance during its cooldown, so the tally
    // compares the use count. A press that fires both skill kinds can raise it from 4 to 6 and
    // still adds one to skillsFired.
    const int before = weaponController->skillUses;
    weaponController->Skill();
    if (weaponController->skillUses > before) ++skillsFired;
}

void WeaponPicker::setThrow() {
    if (!weaponController) {
        eng::log::info("don't have weapon");
        return;
    }
    if (text) text->text = "Pick";
    weaponController->Throw();
    // Throw refuses while the weapon touches the ground or an opposing limb. Only a throw carried
    // out requests the destruction of the held object.
    if (weaponController->object().destroyRequested()) ++throws;
}

bool WeaponPicker::reportLying(eng::Collider& other) {
    if (!other.object().compareTag(tag::unweapon)) return false;
    checkWeapon = true;
    if (destroyweapon) {
        scene().destroy(other.object());
        // Cleared at once so that one pick-up removes one lying weapon, even if several are in the
        // area.
        destroyweapon = false;
    }
    return true;
}

void WeaponPicker::onTriggerEnter(eng::Collider& other) {
    if (reportLying(other) && weaponController) idItem = weaponController->id;
}

void WeaponPicker::onTriggerStay(eng::Collider& other) {
    if (!reportLying(other)) return;
    // With several weapons in the area, the one reported last decides what a pick-up equips.
    if (auto* lying = other.object().getComponent<WeaponController>()) idItem = lying->id;
}

void WeaponPicker::onTriggerExit(eng::Collider& other) {
    // If another weapon is still inside, its next stay report sets the flag again.
    if (other.object().compareTag(tag::unweapon)) checkWeapon = false;
}

// The template body is in this source file, so describe functions elsewhere could not instantiate
// it without moving it to the header.
template <class T>
void WeaponPicker::describePicker(eng::TypeInfo<T>& t) {
    t.field("checkWeapon", &WeaponPicker::checkWeapon)
        .field("destroyweapon", &WeaponPicker::destroyweapon)
        .field("weapon", &WeaponPicker::weapon)
        .ref("weaponManager", &WeaponPicker::weaponManager)
        .ref("head", &WeaponPicker::head)
        .ref("hand", &WeaponPicker::hand)
        .ref("handRight", &WeaponPicker::handRight)
        .ref("leg", &WeaponPicker::leg)
        .ref("weaponController", &WeaponPicker::weaponController)
        .field("idItem", &WeaponPicker::idItem)
        .ref("text", &WeaponPicker::text);
}

// ---- Player 1 ----

void PickWeapon::start() {
    // The scene's catalogue holder serves the first player picker that uses it.
    if (weaponManager && !weaponManager->weapon) weaponManager->weapon = this;
    createWeapon();
    for (const eng::Ref<SetSkillController>& joy : {setJoy, setJoy2})
        if (joy) wireButtons(joy->skill.get(), joy->thowAndPick.get());
    if (PVP) wireButtons(PVP->P1Skill.get(), PVP->P1Thow.get());
}

void PickWeapon::visitRecord(Weapon& r) {
    if (r.id == "01") weaponClone = &r;
}

void PickWeapon::pickedUp() {
    if (quest) quest->number += 1;
    // The arena is found through its interface among the ancestors; where there is none, nothing
    // is hidden.
    if (auto* arena = getComponentInParent<DropMarkers>()) arena->hideDropMarkers();
}

void PickWeapon::describe(eng::TypeInfo<PickWeapon>& t) {
    describePicker(t);
    t.field("weaponClone", &PickWeapon::weaponClone)
        .ref("setJoy", &PickWeapon::setJoy)
        .ref("setJoy2", &PickWeapon::setJoy2)
        .field("quest", &PickWeapon::quest);
}

// ---- Player 2 ----

void PickWeaponP2::start() {
    createWeapon();
    if (PVP) wireButtons(PVP->P2Skill.get(), PVP->P2Thow.get());
}

Weapon* PickWeaponP2::fallbackWeapon() const {
    if (!weaponManager || weaponManager->weaponItem.empty()) return nullptr;
    // The first entry may itself be null, which createWeapon catches with its check after the
    // fallback.
    return weaponManager->weaponItem.front();
}

void PickWeaponP2::describe(eng::TypeInfo<PickWeaponP2>& t) {
    describePicker(t);
}
