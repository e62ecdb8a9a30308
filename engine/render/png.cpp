/*
 * Moves pictures between SDL surfaces and plain RGBA byte vectors. One function wraps a vector as
 * a surface and saves it as a PNG, the other converts a surface and copies its pixels out; they
 * share no state.
 */
#include "engine/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/log.h"

namespace eng {

bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba) {
    // Extra bytes are accepted but a short vector is not: 2 x 3 pixels need at least 24.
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
    // The picture is saved under a neighbouring name and renamed at the end, so a failed save
    // leaves an existing `file` as it was.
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

std::optional<RgbaPicture> rgbaPixels(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    RgbaPicture pic{rgba->w, rgba->h,
                    std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch can exceed w * 4, while `px` has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pic.px.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pic;
}

}  // namespace eng
