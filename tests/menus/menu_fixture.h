#pragma once
// The game scene as the program builds it, from the shipped content, in a fresh data
// folder: the template "game" copied and shown on a headless screen, with the headless ads
// service and the null sound device (its mixed output kept), stepped at a fixed frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/platform/ads.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/game_scene.h"
#include "game/levels.h"
#include "modes/menus/setting_home_ui.h"
#include "modes/menus/setting_menu_ui.h"
#include "progression/catalogue.h"
#include "progression/setting_controller_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/game/program_start.h"
#include "tests/shop/shop_fixture.h"

namespace menus_test {

constexpr float kFrame = 0.05f;
inline const std::string kHome = "Canvas/HomeMenuUI/MainScreenUI/Home/";

using shop_test::AdsDriver;

class GameScene : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = new GameContent;
        game_test::loadAsTheProgram(*content);
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(eng::setDataFolder(data.path())); }
    void TearDown() override {
        scene.reset();
        eng::resetDataFolder();
    }

    /// A fresh game scene at `size`, after its first frame; a second call is a restart
    /// on the same data folder.
    void open(eng::Size size = {1280, 720}) {
        scene.reset();
        SettingMenuUI::GameIsPaused = false;
        scene = std::make_unique<eng::Scene>();
        scene->addSystem<AdsDriver>(*scene, ads);
        scene->addSystem<eng::UISystem>(*scene).setScreenSize(size);
        audio = &scene->addSystem<eng::AudioSystem>(*scene, std::make_unique<eng::NullAudioDevice>());
        audio->nullDevice()->keepOutput(true);
        std::string error;
        menu = placeGame(*scene, *content->templates, error);
        ASSERT_TRUE(menu) << error;
        frames(1);
        menuUI = menu->getComponent<SettingMenuUI>();
        homeUI = menu->getComponent<SettingHomeUI>();
        settings = menu->getComponent<SettingControllerUI>();
        ASSERT_TRUE(menuUI && homeUI && settings);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    eng::Object* at(const std::string& path) const { return menu->find(path); }
    bool shown(const std::string& path) const {
        const eng::Object* o = at(path);
        EXPECT_TRUE(o) << path;
        return o && o->activeInHierarchy();
    }
    eng::Button& button(const std::string& path) const {
        eng::Object* o = at(path);
        EXPECT_TRUE(o) << path;
        eng::Button* b = o ? o->getComponent<eng::Button>() : nullptr;
        EXPECT_TRUE(b) << path;
        return *b;
    }

    static GameContent* content;
    fixtures::TempFolder data;
    eng::Ads ads{eng::Ads::Mode::Headless, eng::Ads::Outcome::Always};
    std::unique_ptr<eng::Scene> scene;
    eng::AudioSystem* audio = nullptr;
    eng::Object* menu = nullptr;
    SettingMenuUI* menuUI = nullptr;
    SettingHomeUI* homeUI = nullptr;
    SettingControllerUI* settings = nullptr;
};

inline GameContent* GameScene::content = nullptr;

}  // namespace menus_test
