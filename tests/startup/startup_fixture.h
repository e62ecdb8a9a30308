#pragma once
// One start of the game's menu in a fresh data folder, over a fresh copy of the shipped
// catalogue: the start-up loader and the costume balance table on the root, the six screens
// that own save files as hidden screens below it, and a home screen with its notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/text_resource.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/content.h"
#include "modes/menus/load_cotsume_ex.h"
#include "modes/menus/load_data.h"
#include "modes/menus/save_notice.h"
#include "modes/star_controller.h"
#include "progression/catalogue.h"
#include "progression/record_codec.h"
#include "progression/save_system.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace startup_test {

constexpr float kFrame = 1.0f / 60;

constexpr const char* kMenu = R"({"name": "Menu", "components": [
    {"type": "LoadData", "starController": "#Levels", "skinUI": "#Store",
     "weaponStoreUI": "#Store", "settingControllerUI": "#Settings",
     "questControllerUI": "#Quests", "powerUI": "#Store"},
    {"type": "LoadCotsumeEx", "loadData": "#", "controllerSkin": "#"},
    {"type": "ControllerSystemSkins", "cotsume": "record:cotsume/*"}],
  "children": [
    {"name": "Levels", "active": false, "components": [
      {"type": "StarController", "Phase": [{"Star": 0}, {"Star": 0}, {"Star": 0}, {"Star": 0}]}]},
    {"name": "Store", "active": false, "components": [
      {"type": "WeaponStoreUI", "weapon": "record:weapon/*"},
      {"type": "SkinUI", "cotsume": "record:cotsume/*"},
      {"type": "PowerUI", "power": "record:power/*"}]},
    {"name": "Settings", "active": false, "components": [{"type": "SettingControllerUI"}]},
    {"name": "Quests", "active": false, "components": [
      {"type": "QuestControllerUI", "quest": "record:quest/*"}]},
    {"name": "Home", "active": false,
     "components": [{"type": "SaveNotice", "panel": "#Home/Notice", "text": "#Home/Notice"}],
     "children": [{"name": "Notice", "components": [{"type": "Text"}]}]}]})";

/// One run of the game: its own catalogue with the authored values and its own scene.
struct GameStart {
    GameStart() {
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        EXPECT_TRUE(catalogue) << error;
        registerAllTypes(types);
        library.setRecordResolver(recordResolver(*catalogue));
        menuTemplate = &library.loadText("menu", kMenu, "menu.json");
    }
    /// Creates the menu; its loader runs at once, its components start with the first frame.
    eng::Object& start() {
        menu = &scene.instantiate(*menuTemplate);
        return *menu;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    template <class T>
    T& part(const char* path = "") {
        eng::Object* o = *path ? menu->find(path) : menu;
        EXPECT_TRUE(o) << path;
        return *o->getComponent<T>();
    }
    Weapon& weapon(const char* id) { return *catalogue->findWeapon(id); }
    Cotsume& cotsume(int id) { return *catalogue->findCotsume(id); }
    Power& power(const char* id) { return *catalogue->findPower(id); }

    std::unique_ptr<Catalogue> catalogue;
    eng::TypeRegistry types;
    eng::TemplateLibrary library{types};
    eng::Object* menuTemplate = nullptr;
    eng::Scene scene;
    eng::Object* menu = nullptr;
};

class StartUp : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(eng::setDataFolder(data.path())); }
    void TearDown() override {
        eng::resetDataFolder();
        eng::TextResource::setContentRoot(RAGBRAWL_CONTENT_DIR);
    }
    std::string file(const char* name) const { return data.path() + name; }

    fixtures::TempFolder data;
};

}  // namespace startup_test
