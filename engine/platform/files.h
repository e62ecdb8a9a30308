#pragma once
/// Whole-file operations for the player's data: every write replaces the file atomically,
/// so a crash or a full disk leaves either the old file or the new one, never a mix.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

/// True when a regular file exists at `path`.
bool exists(const std::string& path);

/// Writes `bytes` to a temporary file in the same folder, flushes and syncs it, then
/// renames it over `path`. On any failure the old file is untouched, the temporary file is
/// removed, an error is logged and false is returned.
bool writeAtomic(const std::string& path, std::span<const uint8_t> bytes);
bool writeAtomic(const std::string& path, std::string_view text);

/// All bytes of the file, or nothing (logged) when it cannot be read or is larger than
/// `maxBytes`.
std::optional<std::vector<uint8_t>> readAll(const std::string& path,
                                            size_t maxBytes = size_t{64} << 20);

/// Renames a damaged file to `<path>.corrupt` (replacing an older one) so that it is kept
/// for inspection but no longer read. Returns false (logged) on failure.
bool moveAside(const std::string& path);

}  // namespace eng::files
