#pragma once
/// The per-user folder that holds the player's progress (preferences and save files).
#include <string>

namespace eng {

/// The data folder without a trailing separator, so that save file names beginning with
/// "/" ("/Setting.dat") can be appended directly. Defaults to
/// SDL_GetPrefPath("Ragbrawl", "Ragbrawl"); an override set by `setDataFolder` wins.
std::string dataFolder();

/// The data folder as dataFolder() last found it, without looking at the disk again (it
/// may have been removed since): for a file in it that is looked at next anyway. The
/// first call, or one after the environment changed, is dataFolder().
std::string knownDataFolder();

/// Makes `dir` the data folder (the application's `--data-dir DIR`), creating it and its
/// parents when missing. On failure logs an error, keeps the previous folder, returns false.
bool setDataFolder(const std::string& dir);

/// Drops the override: the default folder applies again.
void resetDataFolder();

}  // namespace eng
