#pragma once
/// PNG files from RGBA pixels, and RGBA pixels from SDL pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

/// Writes `w` x `h` RGBA pixels (top row first) to `file`, replacing it only once the
/// whole picture is written. False, with an error line, when it cannot be written.
bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba);

/// A picture as tightly packed RGBA pixels, top row first.
struct RgbaPicture {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;
};

/// The pixels of `s` in RGBA order whatever its format; nothing when SDL cannot convert
/// it. `s` stays the caller's.
std::optional<RgbaPicture> rgbaPixels(SDL_Surface* s);

}  // namespace eng
