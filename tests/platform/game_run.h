#pragma once
// The program as main() builds it, in this process: a headless App on a fresh data folder
// with the game's services and the shipped content, stepped as the loop steps it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/data_folder.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/levels.h"
#include "game/services.h"
#include "modes/menus/setting_menu_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/game/program_start.h"

namespace platform_test {

class GameRun : public ::testing::Test {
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
        app.reset();
        eng::resetDataFolder();
    }

    /// A fresh program with these options (after "--headless"); the services installed.
    eng::App& start(std::vector<std::string> options = {}) {
        app.reset();
        SettingMenuUI::GameIsPaused = false;
        app = std::make_unique<eng::App>();
        std::vector<const char*> argv{"ragbrawl", "--headless"};
        for (const std::string& o : options) argv.push_back(o.c_str());
        EXPECT_EQ(app->parse(static_cast<int>(argv.size()), argv.data()), -1);
        app->config().bindingsFile = (contentFolder() / "input" / "bindings.json").string();
        installServices(*app, *content);
        return *app;
    }
    eng::Presentation& presentation() { return *app->presentation(); }
    eng::Scene& scene() { return app->scene(); }

    /// One turn of the loop with `dt` seconds measured, as the window's loop gives it.
    void frame(float dt = 1.0f / 60) {
        scene().frame(presentation().frameTime(dt));
        if (app->afterFrame) app->afterFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void event(uint32_t type, uint8_t windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        presentation().handleEvent(e);
    }

    static GameContent* content;
    fixtures::TempFolder data;
    std::unique_ptr<eng::App> app;
};

inline GameContent* GameRun::content = nullptr;

}  // namespace platform_test
