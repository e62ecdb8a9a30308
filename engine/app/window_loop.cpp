// The windowed loop: events to the input layer, one frame per display refresh with the
// real elapsed time, until the window is closed (or the --frames budget or the script is
// spent).
#include <SDL.h>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"

namespace eng {

int App::runWindowed() {
    Presentation& p = installPresentation(*this);
    if (!p.window) {
        log::error("no window could be opened; run with --headless");
        return 1;
    }
    const int64_t budget = config_.frames;  // -1: until closed
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int64_t n = 0; !quit_ && (budget < 0 || n < budget); ++n) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit_ = true;
            p.handleEvent(e);
        }
        if (quit_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>((now - last) / ticks);
        last = now;
        if (!stepFrame(dt)) break;
    }
    return writeScreenshot() ? 0 : 1;
}

}  // namespace eng
