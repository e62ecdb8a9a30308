#pragma once
/// Reads what the art tool needs from content/catalogue (weapons.json, costumes.json).
#include <string>

#include "tools/art/sprite.h"

namespace art {

/// Missing or unreadable files give empty lists (reported on stderr), never an error.
CatalogueHints readCatalogue(const std::string& folder);

}  // namespace art
