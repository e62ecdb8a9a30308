/*
 * Passes load, save and reset requests on to the screens that own the save files. Every request
 * goes through `screen`, so a missing reference skips its own step and leaves the others running.
 * Loading happens in awake, which also collects the files found damaged during that pass.
 */
#include "modes/menus/load_data.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "modes/star_controller.h"
#include "progression/save_system.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

// Template shared by all the screen types; the caller's name serves both as the text of the error
// and as the key that keeps it from being logged twice.
template <class T>
T* LoadData::screen(const eng::Ref<T>& ref, const char* name) {
    if (T* s = ref.get()) return s;
    // `reported_` holds strings, so the names are compared by content and not by pointer.
    if (std::ranges::find(reported_, name) == reported_.end()) {
        reported_.emplace_back(name);
        eng::log::error(std::string("LoadData: no ") + name + "; its save file is not handled");
    }
    return nullptr;
}

void LoadData::awake() {
    // The save system's list may already hold entries from before this load. Its length now marks
    // where the new ones begin: with 1 known and 3 afterwards, only entries 1 and 2 are looked at
    // below. This relies on the list only growing in between.
    const size_t known = SaveSystem::damagedFiles().size();
    // Each screen's load does nothing when its file is missing.
    if (auto* s = screen(starController, "starController")) s->LoadStar();
    if (auto* s = screen(skinUI, "skinUI")) s->LoadSkin();
    if (auto* s = screen(weaponStoreUI, "weaponStoreUI")) s->Loadweapon();
    if (auto* s = screen(settingControllerUI, "settingControllerUI")) s->LoadSetting();
    if (auto* s = screen(questControllerUI, "questControllerUI")) s->LoadQuest();
    if (auto* s = screen(powerUI, "powerUI")) s->LoadData();
    // A path already in `damaged` is not added again, so each file is named once.
    const std::vector<std::string>& found = SaveSystem::damagedFiles();
    for (size_t i = known; i < found.size(); ++i)
        if (std::ranges::find(damaged, found[i]) == damaged.end()) damaged.push_back(found[i]);
}

// The save has to come first: it puts the live values into the file, whereas loading first would
// lay the older file over them. The weapon and power versions keep the same order.
void LoadData::SaveAndLoadSkins() {
    if (auto* s = screen(skinUI, "skinUI")) {
        s->SaveSkin();
        s->LoadSkin();
    }
}

void LoadData::SaveAndLoadWeapon() {
    if (auto* s = screen(weaponStoreUI, "weaponStoreUI")) {
        s->SaveWeapon();
        s->Loadweapon();
    }
}

void LoadData::SaveAndLoadPower() {
    if (auto* s = screen(powerUI, "powerUI")) {
        s->SaveData();
        s->LoadData();
    }
}

void LoadData::resetSkin() {
    if (auto* s = screen(skinUI, "skinUI")) s->Reset();
}

void LoadData::resetWeapon() {
    if (auto* s = screen(weaponStoreUI, "weaponStoreUI")) s->Reset();
}

void LoadData::resetQuest() {
    if (auto* s = screen(questControllerUI, "questControllerUI")) s->ResetQuest();
}

void LoadData::describe(eng::TypeInfo<LoadData>& t) {
    t.ref("starController", &LoadData::starController)
        .ref("skinUI", &LoadData::skinUI)
        .ref("weaponStoreUI", &LoadData::weaponStoreUI)
        .ref("settingControllerUI", &LoadData::settingControllerUI)
        .ref("questControllerUI", &LoadData::questControllerUI)
        .ref("powerUI", &LoadData::powerUI)
        .field("damaged", &LoadData::damaged)
        .field("damageTold", &LoadData::damageTold)
        .message("SaveAndLoadSkins", &LoadData::SaveAndLoadSkins)
        .message("SaveAndLoadWeapon", &LoadData::SaveAndLoadWeapon)
        .message("SaveAndLoadPower", &LoadData::SaveAndLoadPower)
        .message("resetSkin", &LoadData::resetSkin)
        .message("resetWeapon", &LoadData::resetWeapon)
        .message("resetQuest", &LoadData::resetQuest);
}
