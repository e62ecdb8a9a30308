/*
 * Fills each weapon button from its record and copies the chosen record into an info panel. A
 * click runs setIdtoSkinUI, which gives the parent store the selected id, has SetValues copy
 * numbers, texts and flags into the panel, and then asks the store to refresh its view. A button
 * reads its record again every frame, while the panel draws from the values last copied into it,
 * so a changed record reaches the panel through another SetValues call.
 */
#include "shop/button_store_ui.h"

#include "engine/scene/scene.h"
#include "progression/record_codec.h"
#include "shop/store_parts.h"
#include "shop/weapon_store_ui.h"

std::string weaponUnlockLabel(const Weapon& w) {
    if (w.levelUnlock <= 0) return "Level 1";
    // The tests run from low to high, so the ids below are compared only for levels above 50:
    // level 7 gives "Level 7", while level 99 with id "11" gives the label for the 7th.
    if (w.levelUnlock <= 50) return "Level " + std::to_string(w.levelUnlock);
    if (w.id == "42") return "Daily Gift on 15th";
    if (w.id == "11") return "Daily Gift on 7th";
    if (w.id == "26") return "Daily Gift on 10th";
    if (w.id == "03") return "Daily Gift on 2th";
    if (w.id == "23") return "A Gift";
    return "From View Video";
}

void ButtonStoreUI::show(Weapon& record) {
    // Keeps the address, not a copy, so the record must stay alive and in place while this button
    // shows it.
    weapon = &record;
    id = record.id;
    const eng::Object& root = object();
    if (!mySeft) mySeft = getComponent<eng::Image>();
    // Here store:: means the namespace even though the class has a method store(), because C++
    // ignores functions when it looks up a name before "::".
    store::bind(text, root, "Label");
    store::bind(image, root, "Icon");
    store::bind(BorderSelect, root, "Select");
    store::bind(BorderChoice, root, "Equipped");
    store::setText(text, record.nameWeapon);
    if (image) {
        image->sprite = record.Sprite;
        image->setNativeSize();
    }
}

WeaponStoreUI* ButtonStoreUI::store() {
    // Searched on first use and then kept; a failed search is tried again on the next call.
    if (!weaponStoreUI) weaponStoreUI = getComponentInParent<WeaponStoreUI>();
    return weaponStoreUI.get();
}

void ButtonStoreUI::start() {
    store();
}

void ButtonStoreUI::update() {
    if (!weapon) return;
    store::show(BorderChoice, weapon->checkUse);
    if (mySeft) mySeft->sprite = weapon->checkBuy ? spriteCheckbuy : spriteDefault;
}

void ButtonStoreUI::setIdtoSkinUI() {
    WeaponStoreUI* s = store();
    if (!s) return;
    // The selection is stored before CheckViewWeapon runs, as that call gets no argument naming
    // the weapon.
    s->idToCheck = id;
    SetValues();
    s->CheckViewWeapon();
}

void ButtonStoreUI::SetValues() {
    if (!weapon) return;
    // A button without a panel of its own borrows the store's; with neither, nothing is shown.
    if (!info) {
        if (WeaponStoreUI* s = store()) info = s->Info;
    }
    if (!info) return;
    const Weapon& w = *weapon;
    InfoStoreUI& panel = *info;
    panel.cloneValueDamage = w.damage;
    panel.cloneValueMaxDamage = w.maxdamage;
    panel.cloneValueSkill = w.skillDamage;
    panel.cloneValueMaxSkill = w.maxskillDamage;
    if (panel.buttonUP) {
        if (auto* holder = panel.buttonUP->getComponent<dataID>()) holder->id = id;
    }
    store::setText(panel.nameItem, w.nameWeapon);
    if (panel.imageItem) {
        panel.imageItem->sprite = w.SpriteStore;
        panel.imageItem->setNativeSize();
    }
    store::setText(panel.levelUnlock, weaponUnlockLabel(w));
    panel.check = w.checkBuy;
    // An owned weapon leaves the price texts and icons as they were, since panel.update() hides
    // the buy button then.
    if (!w.checkBuy) {
        bool coinIcon = false, videoIcon = false;
        std::string label = "Can't Buy";
        // Level 0 with cost 500 shows the coin icon and "500"; level 20 keeps "Can't Buy" and no
        // icon. Level 60 with 3 of 10 videos watched shows "3 / 10" and the video icon.
        if (w.levelUnlock < 50) {
            coinIcon = w.levelUnlock <= 0;
            if (coinIcon) label = std::to_string(w.cost);
        } else if (w.videoUnlock > 0 && w.id != "23") {
            const int watched = store() ? store()->SumVideo : 0;
            label = std::to_string(watched) + " / " + std::to_string(w.videoUnlock);
            videoIcon = true;
        }
        store::show(panel.imgCoins, coinIcon);
        store::show(panel.imgVideo, videoIcon);
        store::setText(panel.buttonUPText, label);
    }
    panel.checkuse = w.checkUse;
    // Called directly so the panel changes within the click instead of waiting for its next frame.
    panel.update();
}

void InfoStoreUI::update() {
    if (damage) {
        // The maximum is set first, so setValue already works with this weapon's range.
        damage->maxValue = cloneValueMaxDamage;
        damage->setValue(cloneValueDamage);
    }
    if (skill) {
        skill->maxValue = cloneValueMaxSkill;
        skill->setValue(cloneValueSkill);
        // A weapon whose maximum skill damage is 0 has its skill bar hidden.
        store::show(eng::Ref<eng::Object>(skill->object()), cloneValueMaxSkill != 0);
    }
    store::show(btnUpgrade, check);
    store::show(buttonUP, !check);
    store::show(buttonUnEquip, checkuse);
    store::show(buttonEquip, check && !checkuse);  // only what is owned can be equipped
}

void ButtonStoreUI::describe(eng::TypeInfo<ButtonStoreUI>& t) {
    t.field("weapon", &ButtonStoreUI::weapon)
        .field("id", &ButtonStoreUI::id)
        .ref("mySeft", &ButtonStoreUI::mySeft)
        .field("spriteCheckbuy", &ButtonStoreUI::spriteCheckbuy)
        .field("spriteDefault", &ButtonStoreUI::spriteDefault)
        .ref("text", &ButtonStoreUI::text)
        .ref("image", &ButtonStoreUI::image)
        .ref("BorderChoice", &ButtonStoreUI::BorderChoice)
        .ref("BorderSelect", &ButtonStoreUI::BorderSelect)
        .ref("info", &ButtonStoreUI::info)
        .ref("weaponStoreUI", &ButtonStoreUI::weaponStoreUI)
        .message("setIdtoSkinUI", &ButtonStoreUI::setIdtoSkinUI);
}

void InfoStoreUI::describe(eng::TypeInfo<InfoStoreUI>& t) {
    t.ref("nameItem", &InfoStoreUI::nameItem)
        .ref("imageItem", &InfoStoreUI::imageItem)
        .ref("levelUnlock", &InfoStoreUI::levelUnlock)
        .ref("damage", &InfoStoreUI::damage)
        .ref("skill", &InfoStoreUI::skill)
        .ref("buttonUP", &InfoStoreUI::buttonUP)
        .ref("buttonUPText", &InfoStoreUI::buttonUPText)
        .ref("imgCoins", &InfoStoreUI::imgCoins)
        .ref("imgVideo", &InfoStoreUI::imgVideo)
        .ref("btnUpgrade", &InfoStoreUI::btnUpgrade)
        .ref("buttonEquip", &InfoStoreUI::buttonEquip)
        .ref("buttonUnEquip", &InfoStoreUI::buttonUnEquip)
        .field("check", &InfoStoreUI::check)
        .field("checkuse", &InfoStoreUI::checkuse)
        .field("cloneValueDamage", &InfoStoreUI::cloneValueDamage)
        .field("cloneValueMaxDamage", &InfoStoreUI::cloneValueMaxDamage)
        .field("cloneValueSkill", &InfoStoreUI::cloneValueSkill)
        .field("cloneValueMaxSkill", &InfoStoreUI::cloneValueMaxSkill);
}
