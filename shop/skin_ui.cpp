/*
 * Loads and saves the costume records and passes the worn one to the fighter's costume applier.
 * Loading changes the records first and equips afterwards, because the choice depends on the owned
 * and worn flags just read.
 */
#include "shop/skin_ui.h"

#include "enemies/cotsume_controller.h"
#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"

void SkinUI::start() {
    LoadSkin();
}

bool SkinUI::SaveSkin() {
    return SaveSystem::SaveSkin(SkinData(cotsume));
}

void SkinUI::LoadSkin() {
    if (!SaveSystem::exists<SkinData>()) return;
    std::optional<SkinData> data = SaveSystem::LoadSkin();
    if (!data) return;
    applySkinData(*data, cotsume);
    AutoEquipSkin();
}

void SkinUI::AutoEquipSkin() {
    Cotsume* worn = autoEquipCotsume(cotsume);
    if (!worn) return;
    controllerCotsume = worn;
    if (controller) controller->cotsume = worn;
}

void SkinUI::Reset() {
    for (Cotsume* c : cotsume) {
        if (!c) continue;
        c->checkBuy = false;
        c->checkUse = false;
    }
    // The cleared flags are written before the reload, which would otherwise restore the old ones
    // from the file.
    SaveSkin();
    LoadSkin();
}

void SkinUI::describe(eng::TypeInfo<SkinUI>& t) {
    t.field("cotsume", &SkinUI::cotsume)
        .field("controllerCotsume", &SkinUI::controllerCotsume)
        .ref("controller", &SkinUI::controller);
}
