// Losing the focus or going to the background: a running battle waits on the pause menu,
// sound pauses, and no time passes until the player is back, however long the absence.
#include "engine/audio/audio_source.h"
#include "engine/scene/routine.h"
#include "game/game_scene.h"
#include "game_run.h"

namespace platform_test {
namespace {

struct Away {
    const char* what;
    uint32_t leave, leaveWindow, back, backWindow;
};
const Away kAways[] = {
    {"focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT,
     SDL_WINDOWEVENT_FOCUS_GAINED},
    {"background", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
};

TEST_F(GameRun, ABattleWaitsOnThePauseMenuWhileTheAppIsAway) {
    for (const Away& a : kAways) {
        SCOPED_TRACE(a.what);
        start();
        ASSERT_EQ(buildGameAtLevel(*app, *content, 1, true), "");
        frames(90);
        ASSERT_TRUE(scene().findPath("/Arena")) << "the level runs";
        eng::Object* pauseMenu = scene().findPath("/Menu/PauseCanvas/GameMenuUI");
        ASSERT_TRUE(pauseMenu);
        ASSERT_FALSE(pauseMenu->activeInHierarchy());

        event(a.leave, static_cast<uint8_t>(a.leaveWindow));
        EXPECT_TRUE(presentation().away());
        EXPECT_TRUE(scene().system<eng::AudioSystem>()->paused());
        frame();
        EXPECT_TRUE(pauseMenu->activeInHierarchy());
        EXPECT_TRUE(SettingMenuUI::GameIsPaused);
        const double time = scene().time().time, unscaled = scene().time().unscaledTime;
        frames(300);
        EXPECT_EQ(scene().time().time, time) << "no game time while away";
        EXPECT_EQ(scene().time().unscaledTime, unscaled) << "no real time either";

        event(a.back, static_cast<uint8_t>(a.backWindow));
        EXPECT_FALSE(scene().system<eng::AudioSystem>()->paused());
        frame(30.0f);  // the whole absence, measured by a loop that stood still
        EXPECT_EQ(scene().time().unscaledTime, unscaled) << "the absence never reaches the game";
        frame();
        EXPECT_GT(scene().time().unscaledTime, unscaled);
        EXPECT_TRUE(pauseMenu->activeInHierarchy()) << "the player resumes";
        EXPECT_EQ(scene().time().time, time);
    }
}

/// Hears the application going and coming, with a routine that counts game time.
struct Listener : eng::Component {
    ENG_COMPONENT(Listener)
  public:
    std::vector<float> heard;
    int ticks = 0;
    void OnApplicationPause(float away) { heard.push_back(away); }
    void start() override { startRoutine(tick()); }
    eng::Routine tick() {
        for (;;) {
            co_await eng::wait(0.1f);
            ++ticks;
        }
    }
    static void describe(eng::TypeInfo<Listener>& t) {
        t.message("OnApplicationPause", &Listener::OnApplicationPause);
    }
};

TEST_F(GameRun, EveryActiveObjectHearsTheAppGoAndComeBackOnce) {
    start();
    Listener& shown = scene().createObject("Shown").addComponent<Listener>();
    eng::Object& hidden = scene().createObject("Hidden");
    Listener& unheard = hidden.addComponent<Listener>();
    hidden.setActive(false);
    frames(30);
    const int ticks = shown.ticks;
    EXPECT_GT(ticks, 0);
    event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    event(SDL_APP_WILLENTERBACKGROUND);  // both arrive when a phone app leaves
    frames(120);
    EXPECT_EQ(shown.ticks, ticks) << "routines wait while away";
    event(SDL_APP_DIDENTERFOREGROUND);
    event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    frame(30.0f);  // the whole absence, measured by a loop that stood still
    EXPECT_EQ(shown.ticks, ticks) << "the absence never reaches the game";
    frames(30);
    EXPECT_GT(shown.ticks, ticks);
    EXPECT_EQ(shown.heard, (std::vector<float>{1, 0}));
    EXPECT_TRUE(unheard.heard.empty()) << "inactive objects hear nothing";
}

}  // namespace
}  // namespace platform_test
