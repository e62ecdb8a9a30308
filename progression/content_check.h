#pragma once
/// The content check behind `ragbrawl --check-content`: loads the catalogue and the costume
/// balance table that is laid over it at start-up, and applies the content rules to both,
/// to the weapon templates the records name and to the pictures they show.
#include <filesystem>
#include <string>
#include <vector>

/// The folder the art tool draws into for this build.
std::filesystem::path defaultArtFolder();

/// Appends one summary line per kind to `lines`; returns "" or the first error, naming
/// the file and the record. A weapon's templates are looked for when `contentFolder` has a
/// templates folder, and the records' pictures when `artFolder` holds the art manifest.
std::string checkContent(const std::filesystem::path& contentFolder,
                         std::vector<std::string>& lines,
                         const std::filesystem::path& artFolder = defaultArtFolder());
