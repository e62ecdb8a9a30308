#pragma once
// A key pressed or let go the way the window would report it, for the players that drive
// the game without a keyboard (scripts, random input). It goes through the input layer's
// queue, so the game meets it in the same frame step as a real key.
#include <SDL_events.h>

#include <cstdint>

#include "engine/ui/input.h"

namespace eng {

inline void pushKey(InputSystem& input, int32_t key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    input.push(e);
}

}  // namespace eng
