// Losing the focus or going to the background: every active object hears it, routines
// wait, and no time passes until the player is back, however long the absence.
#include "engine/scene/routine.h"
#include "game_run.h"

namespace platform_test {
namespace {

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
