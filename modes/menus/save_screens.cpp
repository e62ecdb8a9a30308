// Save records built from whole screens, for callers that hold the screens rather than
// their records (the save benchmark). The screens themselves build their records from
// their own arrays.
#include "modes/star_controller.h"
#include "progression/save_system.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

StarData::StarData(const StarController& starController) {
    Star.reserve(starController.Phase.size());
    for (const test& level : starController.Phase) Star.push_back(level.Star);
}
WeaponData::WeaponData(const WeaponStoreUI& store) : WeaponData(store.weapon) {}
SkinData::SkinData(const SkinUI& skinUI) : SkinData(skinUI.cotsume) {}
QuestData::QuestData(const QuestControllerUI& questUI) : QuestData(questUI.quest) {}
PowerData::PowerData(const PowerUI& powerUI) : PowerData(powerUI.power) {}

bool SaveSystem::SaveAll(const SettingControllerUI& setting, const StarController& star,
                         const WeaponStoreUI& weapon, const SkinUI& skin,
                         const QuestControllerUI& quest, const PowerUI& pow) {
    return SaveAll(SettingData(setting), StarData(star), WeaponData(weapon), SkinData(skin),
                   QuestData(quest), PowerData(pow));
}
