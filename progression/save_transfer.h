#pragma once
/// Backing up and restoring the player's save files, for players moving their progress to
/// another device or installation.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <ostream>

#include "progression/catalogue.h"

/// The adventure levels the star file rates: five tiers of nine.
inline constexpr size_t kAdventureLevelCount = 45;

/// Writes the six save files of the current progress into `dir` (created when missing):
/// the catalogue's authored values with each save file of the data folder applied as the
/// game applies it at start, so a first run exports the authored values. The data folder is
/// only read. A file there that does not load is named on `out` and its authored values
/// are exported, as the game would use them. The preferences (coins and counters,
/// "prefs.json") go with them, an empty store when there are none or they do not load
/// (named). The seven files are written as one step. Returns 0 when all were written, 1
/// (the failure named on `out`) otherwise.
int exportSaves(const std::filesystem::path& dir, const Catalogue& catalogue, std::ostream& out,
                size_t levelCount = kAdventureLevelCount);

/// Installs the save files and the preferences found in `dir` into the data folder. Every
/// file is checked first; one that does not load as its record (the preferences: as the
/// store reads them), or holds a value the game never writes (see `checkSaveValues`; a
/// negative count, a once-only flag other than "true" or "false"), is named on `out` and
/// skipped. The valid ones are then
/// installed together, and nothing is half-applied, also across a crash: each is staged
/// beside its file as `<file>.import` and the file it replaces copied to `<file>.previous`;
/// then a journal ("import.journal") records the install, the staged files are renamed into
/// place and the journal and copies are removed. If a rename fails, the journal is turned to
/// a roll-back and the copies are put back. Returns 0 when at least one file was found and
/// every file found was installed, 1 otherwise.
///
/// `afterStep`, when given, is called after each step that changes the folder (tests stop
/// the process there to see what a crash leaves).
int importSaves(const std::filesystem::path& dir, std::ostream& out,
                const std::function<void()>& afterStep = {});

/// Settles what an interrupted import left in the data folder `folder`: with a journal,
/// the import is completed (or, when it was rolling back, undone) from the files on the
/// disk; without one, nothing had been replaced and the staged files are dropped. Leftover
/// temporary files of the save files, the preferences and the journal are removed. Logs
/// what it did; does nothing in a folder with nothing to settle.
void finishInterruptedImport(const std::string& folder);
