// The windowed loop: events to the input layer, one frame per display refresh with the
// real elapsed time, until the window is closed (or the --frames budget or the script is
// spent). In the page the browser calls each turn (browser.h); on a desktop a loop does.
#include <SDL.h>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"

#ifdef __EMSCRIPTEN__
#include "engine/app/browser.h"
#endif

namespace eng {

int App::runWindowed() {
    Presentation& p = installPresentation(*this);
    if (!p.window) {
        log::error("no window could be opened; run with --headless");
        return 1;
    }
    const int64_t budget = config_.frames;  // -1: until closed
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // One turn: false once the run is over. It keeps its own counts, so that it outlives
    // this call in the page.
    auto turn = [this, &p, budget, ticks, last = SDL_GetPerformanceCounter(),
                 n = int64_t{0}]() mutable {
        if (quit_ || (budget >= 0 && n >= budget)) return false;
        ++n;
        // The system's events are gathered once a frame. SDL_PollEvent would also queue a
        // marker event and take it back to know where the frame's events end: a clock read
        // and the event watchers every frame (script calls in the page).
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            if (e.type == SDL_POLLSENTINEL) continue;  // another caller's marker
            if (e.type == SDL_QUIT) quit_ = true;
            p.handleEvent(e);
        }
        if (quit_) return false;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = p.frameTime(static_cast<float>((now - last) / ticks));
        last = now;
        return stepFrame(dt);
    };
#ifdef __EMSCRIPTEN__
    browser::runLoop(
        *this, p, turn, [this] { writeScreenshot(); }, [this](float dt) { return stepFrame(dt); });
#else
    while (turn()) {
    }
    return writeScreenshot() ? 0 : 1;
#endif
}

}  // namespace eng
