// Pausing stops game time and every routine; resuming restores them. Leaving a battle ends
// it, even from a paused game, and keeps the shared pause flag as it was.
#include "engine/scene/routine.h"
#include "menu_fixture.h"
#include "modes/local.h"

namespace menus_test {
namespace {

/// Counts the seconds of a waiting routine, as a battle's timers do.
struct Ticker : eng::Component {
    ENG_COMPONENT(Ticker)
  public:
    int ticks = 0;
    void start() override { startRoutine(run()); }
    eng::Routine run() {
        for (;;) {
            co_await eng::wait(0.5f);
            ++ticks;
        }
    }
    static void describe(eng::TypeInfo<Ticker>&) {}
};

class Pause : public GameScene {
  protected:
    /// A running adventure battle under the menu, with a routine ticking in it.
    eng::Object& battle() {
        eng::Object& b = scene->createObject("Battle", menu);
        b.addComponent<Local>();
        ticker = &b.addComponent<Ticker>();
        menuUI->GamePlayUI();
        frames(1);
        return b;
    }
    Ticker* ticker = nullptr;
};

TEST_F(Pause, PauseFreezesGameTimeAndRoutinesAndResumeRestoresThem) {
    open();
    battle();
    seconds(1.0f);
    const int before = ticker->ticks;
    const double time = scene->time().time;
    EXPECT_GE(before, 1);

    menuUI->checkPauseMenu();
    EXPECT_TRUE(SettingMenuUI::GameIsPaused);
    EXPECT_TRUE(shown("PauseCanvas/GameMenuUI"));
    seconds(2.0f);
    EXPECT_EQ(ticker->ticks, before);
    EXPECT_DOUBLE_EQ(scene->time().time, time);

    menuUI->checkPauseMenu();
    EXPECT_FALSE(SettingMenuUI::GameIsPaused);
    EXPECT_FALSE(shown("PauseCanvas/GameMenuUI"));
    seconds(1.0f);
    EXPECT_GT(ticker->ticks, before);
    EXPECT_GT(scene->time().time, time);
}

TEST_F(Pause, GoingAwayDuringABattleOpensThePauseMenuOnceAndComingBackLeavesItOpen) {
    open();
    menu->sendMessage("OnApplicationPause", 1);
    EXPECT_FALSE(SettingMenuUI::GameIsPaused) << "no battle runs on the home screen";
    EXPECT_FALSE(shown("PauseCanvas/GameMenuUI"));

    battle();
    menu->sendMessage("OnApplicationPause", 1);
    EXPECT_TRUE(SettingMenuUI::GameIsPaused);
    EXPECT_TRUE(shown("PauseCanvas/GameMenuUI"));
    EXPECT_FLOAT_EQ(scene->time().timeScale, 0);
    // A second going-away does not toggle it back, and coming back waits for the player.
    menu->sendMessage("OnApplicationPause", 1);
    menu->sendMessage("OnApplicationPause", 0);
    EXPECT_TRUE(SettingMenuUI::GameIsPaused);
    EXPECT_TRUE(shown("PauseCanvas/GameMenuUI"));
    EXPECT_FLOAT_EQ(scene->time().timeScale, 0);
}

TEST_F(Pause, HomeWhilePausedEndsTheBattleAndKeepsThePauseFlag) {
    open();
    eng::Ref<eng::Object> b = battle();
    menuUI->Pause();
    menuUI->Home();
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
    frames(1);
    EXPECT_FALSE(b) << "the battle is gone by the end of the frame";
    EXPECT_TRUE(shown(kHome + "RightDock/RightHome"));
    EXPECT_FALSE(shown("PauseCanvas/GameMenuUI"));
    EXPECT_TRUE(SettingMenuUI::GameIsPaused);
    // So the next press of the pause button resumes rather than pauses.
    menuUI->checkPauseMenu();
    EXPECT_FALSE(SettingMenuUI::GameIsPaused);
    EXPECT_FALSE(shown("PauseCanvas/GameMenuUI"));
}

TEST_F(Pause, LeavingForLevelSelectRunsItsTransitionFromAPausedGame) {
    open();
    eng::Ref<eng::Object> b = battle();
    menuUI->Pause();
    menuUI->ChoiceLevel();
    seconds(0.8f);
    EXPECT_FALSE(b);
    EXPECT_TRUE(shown("Canvas/HomeMenuUI/MainScreenUI/Level"));
}

TEST_F(Pause, HomeCloneLeavesTheBattleRunning) {
    open();
    eng::Ref<eng::Object> b = battle();
    menuUI->HomeClone();
    seconds(0.8f);
    EXPECT_TRUE(b);
    EXPECT_TRUE(shown("Canvas/HomeMenuUI/MainScreenUI/Level"));
}

TEST_F(Pause, ReloadWithoutABattleOnlyRestoresGameTime) {
    open();
    menuUI->Pause();
    menuUI->Reload();
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
    EXPECT_TRUE(shown("PauseCanvas/GameMenuUI"));
    EXPECT_TRUE(SettingMenuUI::GameIsPaused);
}

TEST_F(Pause, ThePauseMenuButtonsResumeBeforeTheyLeave) {
    open();
    eng::Ref<eng::Object> b = battle();
    menuUI->Pause();
    EXPECT_TRUE(button("PauseCanvas/GameMenuUI/Panel/Home").click());
    frames(1);
    EXPECT_FALSE(b);
    EXPECT_FALSE(SettingMenuUI::GameIsPaused);
    battle();
    menuUI->Pause();
    EXPECT_TRUE(button("PauseCanvas/GameMenuUI/Panel/Resume").click());
    EXPECT_FALSE(SettingMenuUI::GameIsPaused);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1);
}

}  // namespace
}  // namespace menus_test
