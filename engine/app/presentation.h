#pragma once
/// Presentation for an App: the window (or an off-screen surface, or nothing), the
/// renderer, and the render, user-interface and input systems added to the app's scene.
/// The screen has the configured size (--size, 1280 x 720 by default):
///   windowed:     a resizable window titled "Ragbrawl", drawn every frame
///   headless, with a screenshot at the end or in the script: SDL's software renderer;
///                 a frame is drawn only for a screenshot
///   headless otherwise: the null renderer, never drawn into; with random input its
///                 size can change (as a window's does)
/// The key and pad bindings come from the configured file, with the player's changes kept
/// in the preference store laid over it.
///
/// The platform's habits, kept in the preference store ("prefs.json" of the data folder):
/// - F11 and Alt+Enter switch the window between a window and borderless fullscreen at the
///   desktop's resolution; the choice, and the window's last size and position, open the
///   next run's window (a --size on the command line wins over the stored size).
/// - The mouse pointer hides while the keyboard or a pad drives the game and shows again
///   when the mouse moves.
/// - When the window loses the focus or the app goes to the background, every active
///   object hears "OnApplicationPause" with 1 (and with 0 when it is back), sound pauses,
///   and `frameTime` lets no time pass until the first frame after the return.
/// - The player's music and effects volumes and the ads switch apply from the first frame.
#include <memory>
#include <string>

#include "engine/platform/preferences.h"

#include "engine/render/render_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class App;

struct Presentation {
    Presentation() = default;
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    SDL_Window* window = nullptr;  // nullptr headless, or when no window could be opened
    std::unique_ptr<Renderer> renderer;
    RenderSystem* render = nullptr;
    UISystem* ui = nullptr;
    InputSystem* input = nullptr;
    bool videoStarted = false;

    /// Draws the current frame and writes it to a PNG; false (with an error line) when the
    /// back end keeps no pixels or the file cannot be written.
    bool screenshot(const std::string& file);

    /// A window event, in the order they arrive: the window's own (its size, focus,
    /// going to the background), the fullscreen keys and the pointer's showing are seen
    /// here; every other event goes on to the input layer.
    void handleEvent(const SDL_Event& e);

    /// The frame time the loop gives the scene for `measured` seconds of real time: 0
    /// while the application is away and for the first frame after it came back (the
    /// loop may have stood still while away: that time never reaches the game).
    float frameTime(float measured);
    /// The window has no focus or the app is in the background.
    bool away() const { return away_; }

    bool fullscreen() const { return fullscreen_; }
    /// Between the window and borderless fullscreen; the choice is stored.
    void setFullscreen(bool on);
    bool pointerShown() const { return pointerShown_; }

    /// The player's preference store, opened when presentation was installed.
    Preferences& preferences() { return *prefs_; }

    // Preference keys of the window.
    static constexpr const char* kFullscreenKey = "fullscreen";
    static constexpr const char* kWindowXKey = "windowX";
    static constexpr const char* kWindowYKey = "windowY";
    static constexpr const char* kWindowWidthKey = "windowWidth";
    static constexpr const char* kWindowHeightKey = "windowHeight";

    /// Gives the screen a new size: the window's, or the headless screen's where it can
    /// change. False when it cannot.
    bool resize(Size size);
    /// Set when the headless screen can change its size: its size.
    Size* headlessSize = nullptr;

  private:
    friend Presentation& installPresentation(App& app);
    void setAway(bool away);
    void showPointer(bool shown);
    /// Stores the window's size and position while it is a window.
    void rememberPlacement();

    Scene* scene_ = nullptr;
    std::unique_ptr<Preferences> prefs_;
    bool away_ = false;
    bool back_ = false;  // the first frame after coming back is still to run
    bool fullscreen_ = false;
    bool pointerShown_ = true;
};

/// Sets presentation up for the app as configured (call after `parse`); a second call
/// returns the first one's result.
Presentation& installPresentation(App& app);

}  // namespace eng
