// The screens that own save files, set up from a template over the shipped catalogue: what
// one run saves, the next run's screens put back into the catalogue records.
#include "engine/scene/templates.h"
#include "modes/star_controller.h"
#include "progression/catalogue.h"
#include "progression/lookup.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"
#include "shop/save_screen_types.h"
#include "progression/setting_controller_ui.h"
#include "save_fixture.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

using namespace saves_test;

namespace {

constexpr const char* kMenu = R"({"name": "Menu", "components": [
    {"type": "SettingControllerUI", "Sounds": true, "Vibration": true, "LeftC": false},
    {"type": "StarController", "Phase": [{"Star": 0}, {"Star": 0}, {"Star": 0}, {"Star": 0}]},
    {"type": "WeaponStoreUI", "weapon": "record:weapon/*"},
    {"type": "SkinUI", "cotsume": "record:cotsume/*", "controllerCotsume": "record:cotsume/1"},
    {"type": "PowerUI", "power": "record:power/*"},
    {"type": "QuestControllerUI", "quest": "record:quest/*"}]})";

// One run of the game: its own catalogue with the authored values, and the menu's screens.
struct GameRun {
    // The order matters: both type sets and the record resolver have to be in place before the
    // template is loaded and instantiated. The one frame at the end lets each screen's `start`
    // run, so a finished GameRun has already taken in the save files of the current data folder.
    GameRun() {
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        EXPECT_TRUE(catalogue) << error;
        registerProgressionTypes(types);
        registerSaveScreenTypes(types);
        library.setRecordResolver(recordResolver(*catalogue));
        menu = &scene.instantiate(library.loadText("menu", kMenu, "menu.json"));
        scene.frame(1.0f / 60);
    }
    template <class T>
    T& screen() {
        // Dereferences the lookup unchecked, so T must be a component listed in `kMenu`.
        return *menu->getComponent<T>();
    }

    // Declared first and so destroyed last: the screens in `scene` point at this catalogue's
    // records. Likewise `types` comes before `library`, which is built on it.
    std::unique_ptr<Catalogue> catalogue;
    eng::TypeRegistry types;
    eng::TemplateLibrary library{types};
    eng::Scene scene;
    eng::Object* menu = nullptr;
};

TEST(SaveScene, WhatOneRunSavesTheNextRunsScreensPutBack) {
    TempFolder data;
    ASSERT_TRUE(eng::setDataFolder(data.path()));
    Weapon authored44;
    Cotsume authored25;
    int authoredAmount = 0, authoredNumber = 0;
    {
        // This run ends with the block, so the second can learn of the changes only through the
        // files. The authored values are copied out first because this catalogue goes too.
        GameRun first;
        authored44 = *first.catalogue->findWeapon("44");
        authored25 = *first.catalogue->findCotsume(25);
        authoredAmount = first.catalogue->powers()[0]->amount;
        authoredNumber = first.catalogue->quests()[0]->number;
        Weapon& w = *first.catalogue->findWeapon("44");
        w.checkBuy = w.checkUse = true;
        w.damage += 3;
        Cotsume& c = *first.catalogue->findCotsume(25);
        c.checkBuy = c.checkUse = true;
        c.HP += 7;
        first.catalogue->powers()[0]->amount += 5;
        first.catalogue->quests()[0]->number += 2;
        first.screen<StarController>().Phase[2].Star = 3;
        first.screen<SettingControllerUI>().Vibration = false;
        ASSERT_TRUE(
            saveAllScreens(first.screen<SettingControllerUI>(), first.screen<StarController>(),
                           first.screen<WeaponStoreUI>(), first.screen<SkinUI>(),
                           first.screen<QuestControllerUI>(), first.screen<PowerUI>()));
    }
    GameRun second;
    const Weapon& w = *second.catalogue->findWeapon("44");
    EXPECT_TRUE(w.checkBuy && w.checkUse);
    EXPECT_EQ(w.damage, authored44.damage + 3);
    const Cotsume& c = *second.catalogue->findCotsume(25);
    EXPECT_TRUE(c.checkBuy && c.checkUse);
    EXPECT_EQ(c.HP, authored25.HP + 7);
    // Compares addresses: the screen must have moved from costume 1 to this run's own record of
    // costume 25.
    EXPECT_EQ(second.screen<SkinUI>().controllerCotsume, &c);
    EXPECT_EQ(second.screen<StarController>().Phase[2].Star, 3);
    EXPECT_FALSE(second.screen<SettingControllerUI>().Vibration);
    EXPECT_EQ(second.catalogue->powers()[0]->amount, authoredAmount + 5);
    EXPECT_EQ(second.catalogue->quests()[0]->number, authoredNumber + 2);
    eng::resetDataFolder();
}

}  // namespace
