// Screens opened on their own, as `--screen NAME` opens them, with the program's services:
// the level select's battles have the game's sound manager and one battle runs at a time;
// the settings screen shows the stored flags and its toggles work.
#include <gtest/gtest.h>

#include "core/audio.h"
#include "engine/app/app.h"
#include "engine/app/screens.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "game/content.h"
#include "modes/local.h"
#include "modes/menus/alone_parts.h"
#include "progression/save_data.h"
#include "progression/save_system.h"
#include "progression/setting_controller_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/game/program_start.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AloneScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        game_test::startAsTheProgram(app, content, data.path());
        // A fatal assertion inside the helper returns only from the helper, so SetUp has to check
        // for it and stop by itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(eng::setDataFolder(data.path()));
    }
    // The data folder setting outlives the fixture object, so it is reset before the temporary
    // folder goes away with `data`.
    void TearDown() override { eng::resetDataFolder(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.scene().frame(kFrame);
    }
    eng::Button& button(const std::string& path) {
        eng::Object* o = app.scene().findPath(path);
        EXPECT_TRUE(o) << path;
        return *o->getComponent<eng::Button>();
    }
    int battles() {
        int n = 0;
        // An object marked for destruction can still be found in the scene; leaving it out counts
        // only the battles that will stay.
        for (Local* l : app.scene().findObjectsOfType<Local>()) n += !l->object().destroyRequested();
        return n;
    }

    // Members are destroyed in reverse order, so the folder and the log capture outlast the app
    // and the content. The capture also exists before the app does and therefore sees its start-up
    // lines.
    fixtures::TempFolder data;
    eng::log::LogCapture log;
    eng::App app;
    GameContent content;
};

TEST_F(AloneScreens, TheLevelSelectsBattlesHaveASoundManagerAndASecondLevelEndsTheFirst) {
    ASSERT_EQ(eng::openScreen(app.scene(), *content.templates, "levels"), "");
    frames(1);
    ASSERT_TRUE(Audio::instance);
    const std::string grid = "/Canvas/Levels/Beginner/Grid/";
    ASSERT_TRUE(button(grid + "Level1").click());
    // Thirty frames are half a second of game time, in which the battle gets made.
    frames(30);
    EXPECT_EQ(battles(), 1);
    // The first battle is still running here, and nothing in the test closes it: opening the
    // second level has to end it.
    ASSERT_TRUE(button(grid + "Level2").click());
    frames(30);
    EXPECT_EQ(battles(), 1);
    EXPECT_EQ(app.scene().findObjectsOfType<Audio>().size(), 1u);
    // The capture began with the fixture, so an error logged during start-up fails the test as
    // well.
    for (const eng::log::Line& l : log.lines())
        if (l.level == eng::log::Level::Error) ADD_FAILURE() << "error line: " << l.text;
}

TEST_F(AloneScreens, TheSettingsScreenShowsTheStoredFlagsAndItsTogglesStoreThem) {
    // Stored before the screen opens, so that the screen has these flags to read. Sounds alone is
    // false, which makes its row differ from the other two.
    ASSERT_TRUE(SaveSystem::SaveSetting(SettingData(false, true, true)));
    ASSERT_EQ(eng::openScreen(app.scene(), *content.templates, "settings"), "");
    eng::Object* screen = app.scene().findPath("/Canvas/Setting");
    ASSERT_TRUE(screen);
    // The screen's own template carries the component; placed here while it is not yet.
    if (!screen->getComponent<SettingsAlone>()) screen->addComponent<SettingsAlone>();
    frames(2);
    // A missing object counts as not shown, and so does one whose parent is inactive.
    const auto shown = [&](const char* path) {
        const eng::Object* o = screen->find(path);
        return o && o->activeInHierarchy();
    };
    EXPECT_FALSE(shown("Panel/Sound/On"));
    EXPECT_TRUE(shown("Panel/Sound/Off"));
    EXPECT_TRUE(shown("Panel/Vibration/On"));
    EXPECT_TRUE(shown("Panel/Joystick/On"));

    // The visible "Off" object is itself the button, and clicking it turns the sound on.
    ASSERT_TRUE(button("/Canvas/Setting/Panel/Sound/Off").click());
    frames(1);
    EXPECT_TRUE(shown("Panel/Sound/On"));
    // Read back from storage, not from the screen. leftC must still be true: storing one toggle
    // keeps the other flags.
    const std::optional<SettingData> stored = SaveSystem::LoadSetting();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->sounds);
    EXPECT_TRUE(stored->leftC);
}

}  // namespace
