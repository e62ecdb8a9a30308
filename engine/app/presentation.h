#pragma once
/// Presentation for an App: the window (or an off-screen surface, or nothing), the
/// renderer, and the render, user-interface and input systems added to the app's scene.
/// The screen has the configured size (--size, 1280 x 720 by default):
///   windowed:     a resizable window titled "Ragbrawl", drawn every frame
///   headless, with a screenshot at the end or in the script: SDL's software renderer;
///                 a frame is drawn only for a screenshot
///   headless otherwise: the null renderer, never drawn into; with random input its
///                 size can change (as a window's does)
/// The key and pad bindings come from the configured file.
#include <memory>
#include <string>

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

    /// A window event, in the order they arrive: the window's own (its size) are seen
    /// here, and every event goes on to the input layer.
    void handleEvent(const SDL_Event& e);

    /// Gives the screen a new size: the window's, or the headless screen's where it can
    /// change. False when it cannot.
    bool resize(Size size);
    /// Set when the headless screen can change its size: its size.
    Size* headlessSize = nullptr;
};

/// Sets presentation up for the app as configured (call after `parse`); a second call
/// returns the first one's result.
Presentation& installPresentation(App& app);

}  // namespace eng
