// The window's habits with a real SDL window (the off-screen video driver): F11 and
// Alt+Enter switch fullscreen, and the choice, the size and the position open the next
// run's window; a --size on the command line wins over the stored size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/data_folder.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Each test has its own data folder, and every open() within a test shares it. That is how one
// run's window choices reach the next.
class WindowHabits : public ::testing::Test {
  protected:
    // The video driver's libraries keep memory until exit; that is not ours to report.
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        // SDL reads this variable when its video part starts, so it must be set before open(). The
        // 1 replaces a value that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(eng::setDataFolder(data.path()));
    }
    void TearDown() override {
        // The program goes first, while the data folder it was started on is still the one in
        // force.
        app.reset();
        eng::resetDataFolder();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    /// A windowed program; nullptr (the test skipped) when no window can be opened here.
    eng::Presentation* open(std::vector<std::string> options = {}) {
        // The old program must be gone before the new one is built. With the assignment below
        // alone, make_unique would build the second while the first was still alive. Pointers from
        // an earlier open() must not be used after this.
        app.reset();
        app = std::make_unique<eng::App>();
        std::vector<const char*> argv{"ragbrawl"};
        // The pointers borrow the text held in options, which lives until this function returns.
        for (const std::string& o : options) argv.push_back(o.c_str());
        EXPECT_EQ(app->parse(static_cast<int>(argv.size()), argv.data()), -1);
        eng::Presentation& p = eng::installPresentation(*app);
        return p.window ? &p : nullptr;
    }
    // Hands a press and its release straight to the presentation, without going through SDL's
    // event queue.
    void key(eng::Presentation& p, SDL_Keycode k, uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        p.handleEvent(e);
        e.type = SDL_KEYUP;
        p.handleEvent(e);
    }
    static bool fullscreenFlag(eng::Presentation& p) {
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and shares one with plain
        // SDL_WINDOW_FULLSCREEN. Comparing with the whole value keeps the plain mode from counting
        // as a match.
        return (SDL_GetWindowFlags(p.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    static eng::Size windowSize(eng::Presentation& p) {
        eng::Size s;
        SDL_GetWindowSize(p.window, &s.w, &s.h);
        return s;
    }

    fixtures::TempFolder data;
    std::unique_ptr<eng::App> app;
};

TEST_F(WindowHabits, FullscreenSizeAndPositionComeBackAfterARestart) {
    eng::Presentation* p = open();
    if (!p) GTEST_SKIP() << "no window: " << SDL_GetError();
    ASSERT_FALSE(p->fullscreen());
    // Size and position are set before F11, so they belong to the window and not to the fullscreen
    // picture.
    ASSERT_TRUE(p->resize({1000, 600}));
    SDL_SetWindowPosition(p->window, 40, 30);
    key(*p, SDLK_F11);
    EXPECT_TRUE(p->fullscreen());
    EXPECT_TRUE(fullscreenFlag(*p));
    EXPECT_EQ(p->preferences().getInt(eng::Presentation::kFullscreenKey), 1);

    p = open();  // a restart
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->fullscreen()) << "fullscreen is kept";
    EXPECT_TRUE(fullscreenFlag(*p));
    // This run began in fullscreen, so the 1000 by 600 checked below can only come from what the
    // first run stored.
    key(*p, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(p->fullscreen());
    EXPECT_EQ(windowSize(*p), (eng::Size{1000, 600})) << "the window's own size comes back";

    p = open();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->fullscreen());
    EXPECT_EQ(windowSize(*p), (eng::Size{1000, 600}));
    int x = 0, y = 0;
    SDL_GetWindowPosition(p->window, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);

    // The store still holds 1000 by 600 from the runs above, so 800 by 500 shows which of the two
    // is used.
    p = open({"--size", "800x500"});
    ASSERT_TRUE(p);
    EXPECT_EQ(windowSize(*p), (eng::Size{800, 500})) << "the command line wins";
}

TEST_F(WindowHabits, TheWindowsKeysNeverReachTheGameAndThePointerHidesWhileKeysDrive) {
    eng::Presentation* p = open();
    if (!p) GTEST_SKIP() << "no window: " << SDL_GetError();
    std::vector<SDL_Keycode> heard;
    // The filter notes key presses and skips releases, so one call of key() adds at most one
    // entry.
    p->input->setEventFilter([&](const SDL_Event& e, const std::string&) {
        if (e.type == SDL_KEYDOWN) heard.push_back(e.key.keysym.sym);
        return true;
    });
    key(*p, SDLK_F11);
    key(*p, SDLK_RETURN, KMOD_RALT);
    // Return without Alt is the control case: it proves that the filter is listening and that Alt
    // made the difference.
    key(*p, SDLK_RETURN);
    EXPECT_EQ(heard, std::vector<SDL_Keycode>{SDLK_RETURN}) << "Enter alone is the game's";
    EXPECT_FALSE(p->pointerShown());
    // A zeroed event with just its type set is enough, as the pointer is expected to follow the
    // kind of input.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    p->handleEvent(move);
    EXPECT_TRUE(p->pointerShown());
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    p->handleEvent(pad);
    EXPECT_FALSE(p->pointerShown());
}

}  // namespace
