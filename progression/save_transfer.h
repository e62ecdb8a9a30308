#pragma once
/// Backing up and restoring the player's save files, for players moving their progress to
/// another device or installation.
#include <cstddef>
#include <filesystem>
#include <ostream>

#include "progression/catalogue.h"

/// The adventure levels the star file rates: five tiers of nine.
inline constexpr size_t kAdventureLevelCount = 45;

/// Writes the six save files of the current progress into `dir` (created when missing):
/// the catalogue's authored values with each save file of the data folder applied as the
/// game applies it at start, so a first run exports the authored values. The data folder is
/// only read. A file there that does not load is named on `out` and its authored values
/// are exported, as the game would use them. The six files are written as one step.
/// Returns 0 when all six were written, 1 (the failure named on `out`) otherwise.
int exportSaves(const std::filesystem::path& dir, const Catalogue& catalogue, std::ostream& out,
                size_t levelCount = kAdventureLevelCount);

/// Installs the save files found in `dir` into the data folder. Every file is checked
/// first; one that does not load as its record is named on `out` and skipped. The valid
/// ones are then installed together: each replaces its file atomically, and if any cannot
/// be installed the ones already installed are put back, so nothing is half-applied.
/// Returns 0 when at least one file was found and every file found was installed, 1
/// otherwise.
int importSaves(const std::filesystem::path& dir, std::ostream& out);
