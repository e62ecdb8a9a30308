/*
 * Runs the costume page: makes a button for each costume record, shows the selected one on a
 * preview figure, and carries out buying, upgrading, wearing and taking off. The selection is just
 * the number idToCheck; a click sets it and calls CheckViewCotsume, and the actions look the
 * record up again through selected(). The records belong to the SkinUI on the same object, and
 * buttons and store change or read them in place through pointers. Buttons follow the ownership
 * and worn flags every frame, while the panel is redrawn by the calls that change something.
 */
#include "shop/cotsume_store.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "enemies/cotsume_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "progression/record_codec.h"
#include "shop/skin_ui.h"
#include "shop/store_parts.h"

namespace {

/// Where the preview's head sits for costumes whose head picture is cut differently.
/// Each costume sets only what it names; the rest stays as the previous one left it.
void placeHead(eng::RectTransform& head, int id) {
    // The numbers are layout values for single pictures. Since one head transform serves all
    // costumes, a case that sets only the pivot shows its picture at whatever position was set
    // before.
    switch (id) {
        case 3: head.anchoredPosition = {-7, 140}; break;
        case 17: head.pivot = {0.38f, 0.5f}; break;
        case 20:
        case 46: head.anchoredPosition = {0, 160}; break;
        case 30: head.anchoredPosition = {0, 129}; break;
        case 32: head.pivot = {0.5f, 0.39f}; break;
        case 33: head.pivot = {0.48f, 0.37f}; break;
        case 36:
            head.pivot = {0.5f, 0.35f};
            // The head's parent may be absent or have no RectTransform; its size is then left
            // alone.
            if (auto* holder = head.object().parent() ? head.object().parent()->getComponent<eng::RectTransform>() : nullptr)
                holder->sizeDelta = {207.3f, 180};
            break;
        case 43: head.pivot = {0.36f, 0.4f}; break;
        case 47: head.anchoredPosition = {0, 156}; break;
        case 48: head.anchoredPosition = {0, 161}; break;
        // Costumes without a case of their own get a centred pivot and the standard position,
        // which clears what an earlier costume left in those two.
        default:
            head.pivot = {0.5f, 0.5f};
            head.anchoredPosition = {0, 140};
    }
}

}  // namespace

void ButtonSkinUI::show(Cotsume& record) {
    // The button works on the live record, so the record must not move or be freed while the
    // button exists.
    cotsume = &record;
    idCotsume = record.id;
    const eng::Object& root = object();
    if (!thisImage) thisImage = getComponent<eng::Image>();
    store::bind(nameSkin, root, "Label");
    store::bind(imageSkin, root, "Icon");
    store::bind(SelectBorder, root, "Select");
    store::bind(ChoiceBorder, root, "Worn");
    store::setText(nameSkin, record.nameCotsume);
    if (imageSkin) {
        imageSkin->sprite = record.icon;
        // These three icons are drawn at 80 % of their size; for other ids the scale is not
        // touched.
        if (record.id == 32 || record.id == 33 || record.id == 36)
            imageSkin->object().transform().setLocalScale({0.8f, 0.8f, 1});
    }
}

void ButtonSkinUI::setIdtoSkinUI() {
    CotsumeStore* s = getComponentInParent<CotsumeStore>();
    if (!s) return;
    // Must be set before CheckViewCotsume, which finds its costume by this number.
    s->idToCheck = idCotsume;
    s->CheckViewCotsume();
}

void ButtonSkinUI::update() {
    if (!cotsume) return;
    if (thisImage) {
        CotsumeStore* s = getComponentInParent<CotsumeStore>();
        if (s) thisImage->sprite = cotsume->checkBuy ? s->spriteBuyCotsume : s->spriteDefault;
    }
    // The border needs both flags, so a record marked as worn but not owned shows none.
    store::show(ChoiceBorder, cotsume->checkBuy && cotsume->checkUse);
}

SkinUI* CotsumeStore::skins() const {
    return getComponent<SkinUI>();
}

// Searches the list on each call, so it follows idToCheck without a cached pointer to keep in
// step. Gives null when there is no SkinUI or no record has the id, and callers must test for
// that.
Cotsume* CotsumeStore::selected() const {
    SkinUI* s = skins();
    if (!s) return nullptr;
    for (Cotsume* c : s->cotsume)
        if (c && c->id == idToCheck) return c;
    return nullptr;
}

void CotsumeStore::saveSkins() {
    if (SkinUI* s = skins()) s->SaveSkin();
}

void CotsumeStore::start() {
    store::wallet(*this, coins, coinCounter);
    SkinUI* s = skins();
    if (!s) {
        eng::log::error("Costume store without its costumes: " + object().path());
        return;
    }
    if (!systemSkins) systemSkins = scene().findObjectOfType<ControllerSystemSkins>(true);
    // The order matters: the buttons are created first, then collected below, and CheckViewCotsume
    // at the end needs the collected list to mark the selected one. Buttons without a record are
    // left out of the list.
    CreateNewSlotSkin();
    buttonSkinUI.clear();
    for (ButtonSkinUI* b : getComponentsInChildren<ButtonSkinUI>(true))
        if (b->cotsume) buttonSkinUI.emplace_back(b);
    // The costume file (with the automatic equip) is applied by the costumes' own start;
    // it runs before this one when both sit on one object.
    for (Cotsume* c : s->cotsume)
        if (c && c->checkUse && systemSkins) systemSkins->hpForPVP = c->HP;
    // Replaces any selection set earlier. If no record has this id, CheckViewCotsume returns
    // without touching the panel.
    idToCheck = 25;
    CheckViewCotsume();
}

// Only adds buttons and removes none, so a second call would put a second set under the same
// parent.
void CotsumeStore::CreateNewSlotSkin() {
    SkinUI* s = skins();
    if (!s || !prefab || !local) return;
    for (Cotsume* c : s->cotsume) {
        if (!c) continue;
        eng::Object& copy = scene().instantiate(*prefab, local.get());
        copy.setName("Costume" + std::to_string(c->id));
        copy.transform().setLocalScale({1, 1, 1});
        // Switches the copy on even when the template itself is kept inactive.
        copy.setActive(true);
        auto* button = copy.getComponent<ButtonSkinUI>();
        // A template without the button component still works: it is added here, and show() then
        // finds the parts by child name.
        if (!button) button = &copy.addComponent<ButtonSkinUI>();
        button->show(*c);
    }
}

void CotsumeStore::update() {
    if (HP) {
        // The bar is fed from the two clone values, so code that changes a costume's HP must copy
        // them too, as the upgrade does.
        HP->maxValue = static_cast<float>(CloneValueMaxHP);
        HP->setValue(static_cast<float>(CloneValueHP));
    }
}

// Expects an owned costume: it offers the upgrade and exactly one of the wear and take-off
// buttons, chosen by the worn flag.
void CotsumeStore::showOwnedPanel(const Cotsume& c) {
    store::show(BuyCotsume, false);
    store::show(UpgradeCotsume, true);
    store::show(Equip, !c.checkUse);
    store::show(UnEquip, c.checkUse);
}

void CotsumeStore::CheckViewCotsume() {
    Cotsume* c = selected();
    if (!c) return;
    store::setText(nameCotsumeInfo, c->nameCotsume);
    if (Head) {
        Head->sprite = c->picture;
        if (auto* rect = Head->getComponent<eng::RectTransform>()) placeHead(*rect, c->id);
        Head->imageType = eng::Image::Type::Sliced;
        Head->setNativeSize();
    }
    // Pairs each body picture with the record's sprite name for it, so one loop dresses the whole
    // figure. A new body part needs a row here as well as its own field.
    const std::pair<eng::Ref<eng::Image>*, const std::string*> parts[] = {
        {&Hip, &c->Hip},           {&Chest, &c->Chest},           {&UpperArm_L, &c->UpperArm_L},
        {&LowerArm_L, &c->LowerArm_L}, {&UpperArm_R, &c->UpperArm_R}, {&LowerArm_R, &c->LowerArm_R},
        {&UpperLeg_L, &c->UpperLeg_L}, {&LowerLeg_L, &c->LowerLeg_L}, {&UpperLeg_R, &c->UpperLeg_R},
        {&LowerLeg_R, &c->LowerLeg_R}};
    // Each first entry points to a reference that may be unset: one star reaches the reference for
    // the test, the second reaches the image. Unset parts are skipped.
    for (auto [image, sprite] : parts)
        if (*image) (*image)->sprite = *sprite;
    CloneValueHP = c->HP;
    CloneValueMaxHP = c->maxHPCotsume;
    // Moves the HP bar now instead of at the next frame.
    update();
    if (c->checkBuy) {
        showOwnedPanel(*c);
    } else {
        store::show(BuyCotsume, true);
        store::show(UpgradeCotsume, false);
        store::show(Equip, false);  // only what is owned can be worn
        store::show(UnEquip, false);
        // A costume with levelUnlock 60 shows "Gift" and no coin icon; one with 0 and cost 300
        // shows "300" with the icon.
        const bool gift = c->levelUnlock > 50;
        store::setText(costBuy, gift ? "Gift" : std::to_string(c->cost));
        store::show(imgCoins, !gift);
        // Gifts leave the button pressable too; BuyCotsumeNew itself turns them down.
        if (Buy) Buy->interactable = true;
    }
    // Every button is gone through, so the mark leaves the old selection as it appears on the new
    // one.
    for (auto& b : buttonSkinUI)
        if (b) store::show(b->SelectBorder, b->idCotsume == idToCheck);
}

void CotsumeStore::BuyCotsumeNew() {
    Cotsume* c = selected();
    // An owned costume is not sold again (its buy group is hidden, but a bound call or a
    // second press must not take the coins twice).
    if (!c || c->levelUnlock >= 50 || c->checkBuy) return;
    // spend() comes after all other tests because success takes the coins. Past this point the
    // purchase must be completed: mark as owned, redraw, save. Buying does not put the costume on.
    if (!coins || !coins->spend(c->cost)) return;
    c->checkBuy = true;
    showOwnedPanel(*c);
    saveSkins();
}

void CotsumeStore::UpgradeCotsumeNew() {
    Cotsume* c = selected();
    if (!c) return;
    // Only owned costumes are upgraded: the upgrade group is shown for those alone.
    if (c->checkBuy && c->HP < c->maxHPCotsume && coins && coins->spend(coinUpgrade)) {
        // Integer arithmetic drops the fraction: HP 125 gives 1250 / 100 = 12, so 137. Near the
        // top the sum is capped: HP 195 with maximum 200 adds 19 and ends at 200, for the same
        // price.
        const int step = c->HP * 10 / 100;
        eng::log::info("value HP level up: " + std::to_string(step));
        c->HP = std::min(c->HP + step, c->maxHPCotsume);
        CloneValueHP = c->HP;
        CloneValueMaxHP = c->maxHPCotsume;
        update();
    }
    saveSkins();
}

void CotsumeStore::EquipCotsume() {
    SkinUI* s = skins();
    Cotsume* chosen = selected();
    if (!s || !chosen) return;
    eng::log::info("Equip Cotsume " + std::to_string(chosen->id));
    for (Cotsume* c : s->cotsume) {
        // Takes the worn flag off the other owned costumes, so that the chosen one can be the only
        // one wearing it.
        if (!c || c == chosen || !c->checkBuy) continue;
        c->checkUse = false;
    }
    if (chosen->checkBuy) {
        chosen->checkUse = true;
        // The costume page and the fighter receive the record itself, while hpForPVP receives only
        // its HP number as it is now.
        s->controllerCotsume = chosen;
        if (s->controller) s->controller->cotsume = chosen;
        if (systemSkins) systemSkins->hpForPVP = chosen->HP;
    }
    showOwnedPanel(*chosen);
    if (!chosen->checkBuy) {
        store::show(Equip, true);
        store::show(UnEquip, false);
    }
    saveSkins();
}

void CotsumeStore::UnEquipCotsume() {
    SkinUI* s = skins();
    Cotsume* chosen = selected();
    if (!s || !chosen) return;
    eng::log::info("UnEquip Cotsume " + std::to_string(chosen->id));
    // The flags change only if the selected costume is owned and worn; the file is saved either
    // way.
    if (chosen->checkBuy && chosen->checkUse) {
        chosen->checkUse = false;
        store::show(Equip, true);
        store::show(UnEquip, false);
        // The fallback is found by its id, not by its place in the list.
        for (Cotsume* c : s->cotsume)
            if (c && c->id == 1) c->checkUse = true;
    }
    saveSkins();
}

void ButtonSkinUI::describe(eng::TypeInfo<ButtonSkinUI>& t) {
    t.field("idCotsume", &ButtonSkinUI::idCotsume)
        .ref("nameSkin", &ButtonSkinUI::nameSkin)
        .ref("imageSkin", &ButtonSkinUI::imageSkin)
        .ref("SelectBorder", &ButtonSkinUI::SelectBorder)
        .ref("ChoiceBorder", &ButtonSkinUI::ChoiceBorder)
        .ref("thisImage", &ButtonSkinUI::thisImage)
        .field("cotsume", &ButtonSkinUI::cotsume)
        .message("setIdtoSkinUI", &ButtonSkinUI::setIdtoSkinUI);
}

void CotsumeStore::describe(eng::TypeInfo<CotsumeStore>& t) {
    t.ref("coins", &CotsumeStore::coins)
        .ref("coinCounter", &CotsumeStore::coinCounter)
        .ref("nameCotsumeInfo", &CotsumeStore::nameCotsumeInfo)
        .ref("Head", &CotsumeStore::Head)
        .ref("Hip", &CotsumeStore::Hip)
        .ref("Chest", &CotsumeStore::Chest)
        .ref("UpperArm_L", &CotsumeStore::UpperArm_L)
        .ref("LowerArm_L", &CotsumeStore::LowerArm_L)
        .ref("UpperArm_R", &CotsumeStore::UpperArm_R)
        .ref("LowerArm_R", &CotsumeStore::LowerArm_R)
        .ref("UpperLeg_L", &CotsumeStore::UpperLeg_L)
        .ref("LowerLeg_L", &CotsumeStore::LowerLeg_L)
        .ref("UpperLeg_R", &CotsumeStore::UpperLeg_R)
        .ref("LowerLeg_R", &CotsumeStore::LowerLeg_R)
        .field("CloneValueHP", &CotsumeStore::CloneValueHP)
        .field("CloneValueMaxHP", &CotsumeStore::CloneValueMaxHP)
        .ref("HP", &CotsumeStore::HP)
        .ref("BuyCotsume", &CotsumeStore::BuyCotsume)
        .ref("UpgradeCotsume", &CotsumeStore::UpgradeCotsume)
        .ref("Buy", &CotsumeStore::Buy)
        .ref("costBuy", &CotsumeStore::costBuy)
        .ref("imgCoins", &CotsumeStore::imgCoins)
        .ref("Equip", &CotsumeStore::Equip)
        .ref("UnEquip", &CotsumeStore::UnEquip)
        .field("spriteDefault", &CotsumeStore::spriteDefault)
        .field("spriteBuyCotsume", &CotsumeStore::spriteBuyCotsume)
        .ref("prefab", &CotsumeStore::prefab)
        .ref("local", &CotsumeStore::local)
        .field("idToCheck", &CotsumeStore::idToCheck)
        .field("buttonSkinUI", &CotsumeStore::buttonSkinUI)
        .field("coinUpgrade", &CotsumeStore::coinUpgrade)
        .ref("systemSkins", &CotsumeStore::systemSkins)
        .message("BuyCotsumeNew", &CotsumeStore::BuyCotsumeNew)
        .message("UpgradeCotsumeNew", &CotsumeStore::UpgradeCotsumeNew)
        .message("EquipCotsume", &CotsumeStore::EquipCotsume)
        .message("UnEquipCotsume", &CotsumeStore::UnEquipCotsume);
}
