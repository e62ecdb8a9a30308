#include "engine/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/log.h"

namespace eng {

bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        log::error("cannot write " + file + ": no picture");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log::error("cannot write " + file + ": " + SDL_GetError());
        return false;
    }
    const std::string temp = file + ".part";
    const bool ok = IMG_SavePNG(s, temp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        log::error("cannot write " + file +
                   (ok ? ": " + ec.message() : ": " + std::string(IMG_GetError())));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
