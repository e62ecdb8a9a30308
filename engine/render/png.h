#pragma once
/// PNG files from RGBA pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Writes `w` x `h` RGBA pixels (top row first) to `file`, replacing it only once the
/// whole picture is written. False, with an error line, when it cannot be written.
bool writePng(const std::string& file, int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace eng
