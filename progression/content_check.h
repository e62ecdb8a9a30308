#pragma once
/// The content check behind `ragbrawl --check-content`: loads the catalogue and the costume
/// balance table that is laid over it at start-up, and applies the content rules to both,
/// to the weapon templates the records name and to the pictures they show.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/loaded.h"

class Catalogue;

/// The folder the art tool draws into for this build.
std::filesystem::path defaultArtFolder();

/// One summary line per kind, or the first fault, naming the file and the record. A
/// weapon's templates are looked for when `contentFolder` has a templates folder; the
/// records' pictures must be names inside the art folder, and pictures the art tool drew
/// when `artFolder` holds the art manifest. Every JSON file below `contentFolder`, also one
/// that only tools read, must parse. When the check passes and `checked` is given, it
/// receives the catalogue that was read and checked.
eng::Loaded<std::vector<std::string>> checkContentFolder(
    const std::filesystem::path& contentFolder,
    const std::filesystem::path& artFolder = defaultArtFolder(),
    std::unique_ptr<Catalogue>* checked = nullptr);

/// `checkContentFolder` appending the lines to `lines`; "" or the fault's text.
std::string checkContent(const std::filesystem::path& contentFolder,
                         std::vector<std::string>& lines,
                         const std::filesystem::path& artFolder = defaultArtFolder());

/// Whether a picture name stays inside the art folder: a relative path of plain parts.
bool isPictureName(std::string_view name);
