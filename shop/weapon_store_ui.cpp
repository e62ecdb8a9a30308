/*
 * Runs the weapon shop: builds a button for each record, tracks the selected weapon, and changes
 * what the player owns, wields and has upgraded. The records in `weapon` are the shared state: an
 * action finds its record through target(), changes it in place, refreshes the matching buttons
 * and saves the whole list. Rewarded videos take a longer path, because the count and the gifts
 * change only in the callback. At start the buttons must exist before they are collected, and the
 * file must be loaded before the first weapon is shown.
 */
#include "shop/weapon_store_ui.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "shop/store_parts.h"

eng::Preferences& WeaponStoreUI::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

void WeaponStoreUI::start() {
    store::wallet(*this, coins, coinCounter);
    if (prefs().hasKey(prefkey::CountVideo)) {
        SumVideo = prefs().getInt(prefkey::CountVideo);
    } else {
        // A first run stores an explicit 0, so the key exists from then on.
        prefs().setInt(prefkey::CountVideo, 0);
        SumVideo = 0;
    }
    createNewSlot();
    // Collected after createNewSlot so the new buttons are included, and cleared first so a list
    // filled earlier leaves no duplicates. Buttons without a weapon are left out.
    ButtonStoreUI.clear();
    for (::ButtonStoreUI* b : getComponentsInChildren<::ButtonStoreUI>(true))
        if (b->weapon) ButtonStoreUI.emplace_back(b);
    if (!Info) Info = object().getComponentInChildren<InfoStoreUI>(true);
    // Loaded before the default selection, so the first weapon is shown with its saved values.
    Loadweapon();
    DefaultWeapon();
}

void WeaponStoreUI::update() {
    SumVideo = prefs().getInt(prefkey::CountVideo);
}

void WeaponStoreUI::createNewSlot() {
    // Without a prefab or container no button is made, but start() goes on and can still collect
    // buttons already placed below this object.
    if (!PrefabButton || !StoreWeapon) return;
    for (Weapon* w : weapon) {
        if (!w) continue;
        eng::Object& copy = scene().instantiate(*PrefabButton, StoreWeapon.get());
        copy.setName("Weapon" + w->id);
        copy.transform().setLocalScale({1, 1, 1});
        copy.setActive(true);
        auto* button = copy.getComponent<::ButtonStoreUI>();
        // A prefab lacking the component gets one, so each copy can carry its weapon.
        if (!button) button = &copy.addComponent<::ButtonStoreUI>();
        button->weaponStoreUI = this;
        button->show(*w);
    }
}

Weapon* WeaponStoreUI::target() const {
    if (!dataButtonBuy || weapon.empty()) return nullptr;
    for (Weapon* w : weapon)
        if (w && w->id == dataButtonBuy->id) return w;
    // The first entry may itself be null, which is why callers still test the result.
    return weapon.front();
}

void WeaponStoreUI::showButtons(const std::string& id) {
    for (auto& b : ButtonStoreUI)
        if (b && b->id == id) b->SetValues();
}

void WeaponStoreUI::DefaultWeapon() {
    // Set before the borders are marked, because CheckViewWeapon reads it.
    idToCheck = "44";
    CheckViewWeapon();
    showButtons("44");
}

void WeaponStoreUI::CheckViewWeapon() {
    // With nothing selected the borders stay as they are.
    if (idToCheck.empty()) return;
    for (auto& b : ButtonStoreUI)
        if (b) store::show(b->BorderSelect, b->id == idToCheck);
}

void WeaponStoreUI::buy() {
    Weapon* w = target();
    if (!w) return;
    eng::log::info("Buy weapon " + w->id);
    // An owned weapon is never sold twice: its buy button is hidden, but a second press
    // in the same frame or a bound call must not take the coins again.
    const int playerLevel = level ? level->levelplayer : 0;
    // spend() comes last because it takes the coins when it succeeds: a weapon still locked by
    // level costs nothing.
    if (!w->checkBuy && playerLevel >= w->levelUnlock && coins && coins->spend(w->cost)) {
        w->checkBuy = true;
        showButtons(w->id);
        SaveWeapon();
    }
    // Also reached when the purchase above did not happen. With `levelUnlock` 60 and player level
    // 10 the coin branch is skipped, and a weapon marked for video unlock asks for a video; one
    // just bought does not.
    if (w->levelUnlock > 50 && w->checkVideoUnlock && !w->checkBuy) CheckVideoRewardWeapon2();
}

void WeaponStoreUI::CheckVideoRewardWeapon2() {
    if (!dataButtonBuy) return;
    eng::Ref<WeaponStoreUI> self(this);
    store::rewardedVideo(*this, [self] { self->CheckVideoRewardWeapon(); });
}

void WeaponStoreUI::CheckVideoRewardWeapon() {
    if (!dataButtonBuy) return;
    // Counts on from the stored value, not from the SumVideo mirror, so a stale mirror cannot lose
    // a view.
    SumVideo = prefs().getInt(prefkey::CountVideo) + 1;
    eng::log::info("Weapon videos watched: " + std::to_string(SumVideo));
    prefs().setInt(prefkey::CountVideo, SumVideo);
    // One count serves all video weapons: with thresholds 3 and 5, the third video gives the first
    // weapon and the fifth gives the second.
    for (Weapon* w : weapon)
        if (w && w->levelUnlock > 50 && w->videoUnlock > 1 && SumVideo >= w->videoUnlock)
            w->checkBuy = true;
    if (!idToCheck.empty()) showButtons(idToCheck);
    SaveWeapon();
}

void WeaponStoreUI::CheckWeaponByLevel() {
    if (!prefs().hasKey(prefkey::level)) return;
    const int cleared = prefs().getInt(prefkey::level);
    eng::log::info("Cleared maps: " + std::to_string(cleared));
    for (Weapon* w : weapon) {
        // With 12 maps cleared, a weapon with `levelUnlock` 10 passes and one with 15 is skipped.
        // Weapons already owned pass too, but are not logged again.
        if (!w || w->levelUnlock <= 0 || w->levelUnlock >= 50 || cleared < w->levelUnlock) continue;
        if (!w->checkBuy) eng::log::info("Name weapon :" + w->nameWeapon);
        w->checkBuy = true;
    }
    if (!idToCheck.empty()) showButtons(idToCheck);
    SaveWeapon();
}

void WeaponStoreUI::UpgradeWeapon() {
    Weapon* w = target();
    if (!w || !w->checkBuy) return;
    // Refused only when both values are at their maximum. While one can still grow the full price
    // applies, and the other stays at its cap.
    if (w->damage >= w->maxdamage && w->skillDamage >= w->maxskillDamage) return;
    if (!coins || !coins->spend(coinsUpgrade)) return;
    // The cap cuts the last step short: 48 with a maximum of 50 becomes 50, not 51.
    w->damage = std::min(w->damage + 3, w->maxdamage);
    // Ten percent of the current value, cut to a whole number: 57 gives a step of 5.
    const int step = static_cast<int>(w->skillDamage * 10 / 100);
    w->skillDamage = std::min(w->skillDamage + static_cast<float>(step), w->maxskillDamage);
    eng::log::info("10% weapon :3");
    eng::log::info("10% weapon :" + std::to_string(step));
    showButtons(w->id);
    // Written at once: the coins are gone the moment the upgrade is paid, so the upgrade
    // must be in the file too, whatever happens before the next save.
    SaveWeapon();
}

void WeaponStoreUI::EquipWeapon() {
    Weapon* w = target();
    if (!w) return;
    // Only an owned weapon is carried into battle: equipping one not bought would give it
    // away for nothing.
    if (!w->checkBuy) {
        eng::log::info("Weapon " + w->id + " is not owned: not equipped");
        return;
    }
    // All flags are cleared before one is set, so two weapons cannot stay equipped together.
    for (Weapon* r : weapon)
        if (r) r->checkUse = false;
    w->checkUse = true;
    showButtons(w->id);
    SaveWeapon();
}

void WeaponStoreUI::UnEquipWeapon() {
    Weapon* w = target();
    if (!w) return;
    eng::log::info("UnEquip weapon " + w->id);
    for (Weapon* r : weapon) {
        if (!r) continue;
        // The test for "01" comes second, so taking off "01" itself leaves it equipped.
        if (r == w) r->checkUse = false;
        if (r->id == "01") r->checkUse = true;
    }
    showButtons(w->id);
    // Set after showButtons, so this choice has the last word over the refresh.
    store::show(equip, true);
    store::show(unequip, false);
    SaveWeapon();
}

bool WeaponStoreUI::SaveWeapon() {
    return SaveSystem::SaveWeapon(WeaponData(weapon));
}

void WeaponStoreUI::Loadweapon() {
    if (!SaveSystem::exists<WeaponData>()) return;
    // An empty result leaves the records as they were.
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
    resetVideoCount(prefs());
}

void WeaponStoreUI::ResetLevel() {
    resetLevelCount(prefs());
}

void WeaponStoreUI::describe(eng::TypeInfo<WeaponStoreUI>& t) {
    t.ref("StoreWeapon", &WeaponStoreUI::StoreWeapon)
        .ref("PrefabButton", &WeaponStoreUI::PrefabButton)
        .ref("Info", &WeaponStoreUI::Info)
        .ref("coins", &WeaponStoreUI::coins)
        .ref("coinCounter", &WeaponStoreUI::coinCounter)
        .field("ButtonStoreUI", &WeaponStoreUI::ButtonStoreUI)
        .ref("dataButtonBuy", &WeaponStoreUI::dataButtonBuy)
        .field("idToCheck", &WeaponStoreUI::idToCheck)
        .ref("equip", &WeaponStoreUI::equip)
        .ref("unequip", &WeaponStoreUI::unequip)
        .field("level", &WeaponStoreUI::level)
        .field("weapon", &WeaponStoreUI::weapon)
        .field("coinsUpgrade", &WeaponStoreUI::coinsUpgrade)
        .field("SumVideo", &WeaponStoreUI::SumVideo)
        .message("buy", &WeaponStoreUI::buy)
        .message("UpgradeWeapon", &WeaponStoreUI::UpgradeWeapon)
        .message("EquipWeapon", &WeaponStoreUI::EquipWeapon)
        .message("UnEquipWeapon", &WeaponStoreUI::UnEquipWeapon)
        .message("CheckVideoRewardWeapon2", &WeaponStoreUI::CheckVideoRewardWeapon2)
        .message("CheckWeaponByLevel", &WeaponStoreUI::CheckWeaponByLevel)
        .message("Reset", &WeaponStoreUI::Reset);
}
