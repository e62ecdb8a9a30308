/*
 * Fills the power store from its records and sells single units. Opening it applies the saved
 * counts, creates the buttons, collects them and then selects a record, in that order, because the
 * panel reads the counts and the selection mark goes over the collected buttons. A click writes
 * the button's id into the screen's `idCheck`; the panel and a purchase both look the record up
 * again through that id.
 */
#include "shop/power_ui.h"

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"
#include "shop/store_parts.h"

// `store::bind` leaves a part alone when the template already set it, so the child names matter
// only for the remaining parts.
void ButtonPowUI::show(const Power& record) {
    idPow = record.id;
    const eng::Object& root = object();
    store::bind(namePowOnButton, root, "Label");
    store::bind(image, root, "Icon");
    store::bind(SelectBorder, root, "Select");
    store::setText(namePowOnButton, record.namePower);
    if (image) image->sprite = record.iconPower;
}

// The id has to be stored before the redraw, which reads `idCheck` to find the record. The parent
// search covers a button that was not created by `CreateNewSlotSkin`.
void ButtonPowUI::setIdtoSkinUI() {
    if (!powerUI) powerUI = getComponentInParent<PowerUI>();
    if (!powerUI) return;
    powerUI->idCheck = idPow;
    powerUI->CheckViewPow();
}

void PowerUI::start() {
    store::wallet(*this, coins, coinCounter);
    LoadData();
    CreateNewSlotSkin();
    buttonPowUI.clear();
    // A button with an empty id stands for no record, for example a template kept below the
    // screen, so it is left out.
    for (ButtonPowUI* b : getComponentsInChildren<ButtonPowUI>(true))
        if (!b->idPow.empty()) buttonPowUI.emplace_back(b);
    idCheck = "03";
    CheckViewPow();
}

void PowerUI::CreateNewSlotSkin() {
    if (!prefab || !local) return;
    for (Power* p : power) {
        if (!p) continue;
        eng::Object& copy = scene().instantiate(*prefab, local.get());
        copy.setName("Power" + p->id);
        copy.transform().setLocalScale({1, 1, 1});
        copy.setActive(true);
        auto* button = copy.getComponent<ButtonPowUI>();
        if (!button) button = &copy.addComponent<ButtonPowUI>();
        button->powerUI = this;
        button->show(*p);
    }
}

// Null for an empty or unknown id. If two records share an id, the first one wins.
Power* PowerUI::selected() const {
    if (idCheck.empty()) return nullptr;
    for (Power* p : power)
        if (p && p->id == idCheck) return p;
    return nullptr;
}

void PowerUI::CheckViewPow() {
    Power* p = selected();
    if (!p) return;
    for (auto& b : buttonPowUI)
        if (b) store::show(b->SelectBorder, b->idPow == idCheck);
    store::setText(namePow, p->namePower);
    if (imagePow) imagePow->sprite = p->iconPower;
    store::setText(numberPow, std::to_string(p->amount));
    store::setText(description, p->description);
    store::setText(costPow, std::to_string(p->cost));
    if (Buy) Buy->interactable = true;
}

void PowerUI::BuyPow() {
    Power* p = selected();
    if (!p) return;
    eng::log::info("Buy power " + p->id);
    if (Buy) Buy->interactable = true;
    store::setText(costPow, std::to_string(p->cost));
    // Payment comes before the count, so a missing wallet or a refused payment leaves record and
    // file as they were. With 2 owned, a paid purchase shows and saves 3.
    if (!coins || !coins->spend(p->cost)) return;
    ++p->amount;
    store::setText(numberPow, std::to_string(p->amount));
    SaveData();
}

bool PowerUI::SaveData() {
    return SaveSystem::SavePower(PowerData(power));
}

// Without a file, or when loading yields nothing, the records keep the counts they already hold.
void PowerUI::LoadData() {
    if (!SaveSystem::exists<PowerData>()) return;
    if (std::optional<PowerData> data = SaveSystem::LoadPower()) applyPowerData(*data, power);
}

void ButtonPowUI::describe(eng::TypeInfo<ButtonPowUI>& t) {
    t.field("idPow", &ButtonPowUI::idPow)
        .ref("namePowOnButton", &ButtonPowUI::namePowOnButton)
        .ref("image", &ButtonPowUI::image)
        .ref("powerUI", &ButtonPowUI::powerUI)
        .ref("SelectBorder", &ButtonPowUI::SelectBorder)
        .message("setIdtoSkinUI", &ButtonPowUI::setIdtoSkinUI);
}

void PowerUI::describe(eng::TypeInfo<PowerUI>& t) {
    t.ref("coins", &PowerUI::coins)
        .ref("coinCounter", &PowerUI::coinCounter)
        .ref("local", &PowerUI::local)
        .ref("prefab", &PowerUI::prefab)
        .field("idCheck", &PowerUI::idCheck)
        .ref("namePow", &PowerUI::namePow)
        .ref("imagePow", &PowerUI::imagePow)
        .ref("numberPow", &PowerUI::numberPow)
        .ref("description", &PowerUI::description)
        .ref("Buy", &PowerUI::Buy)
        .ref("costPow", &PowerUI::costPow)
        .field("buttonPowUI", &PowerUI::buttonPowUI)
        .field("power", &PowerUI::power)
        .message("BuyPow", &PowerUI::BuyPow)
        .message("CheckViewPow", &PowerUI::CheckViewPow);
}
