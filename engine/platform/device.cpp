/*
 * Hands web addresses to the system browser and rumbles a game controller through SDL; both calls
 * report failure by a log line and false.
 */
#include "engine/platform/device.h"

#include <SDL.h>

#include "engine/platform/log.h"

namespace eng {

bool openUrl(const std::string& url) {
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n") != std::string::npos) {
        log::error("Not opening " + url + ": only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::error("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool vibrate(unsigned durationMs) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            // Finds a controller that is already open, so repeated calls reuse its handle instead
            // of opening it again.
            SDL_GameController* pad =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            // Left open on purpose: closing it would cut the rumble short; SDL_Quit closes it.
            if (!pad) pad = SDL_GameControllerOpen(i);
            if (pad && SDL_GameControllerRumble(pad, 0xC000, 0xC000, durationMs) == 0) return true;
            // Only the first game controller is tried: if it cannot be opened or rumbled, a second
            // one is not asked.
            break;
        }
    }
    log::info("Vibrate: no game controller to rumble");
    return false;
}

}  // namespace eng
