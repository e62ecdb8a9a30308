#pragma once
/// The game's authored content, loaded once at start: the component types templates may
/// name, the catalogue records and the templates themselves.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/layer_matrix.h"
#include "engine/scene/templates.h"

class Catalogue;

struct GameContent {
    GameContent();
    ~GameContent();

    eng::TypeRegistry types;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<eng::TemplateLibrary> templates;
    /// Which layers meet in battle.
    eng::LayerMatrix layers;
    /// Settings of the ads simulator (content/config.json).
    struct AdsSettings {
        std::string headlessOutcome = "always";
        float videoSeconds = 3;
        std::string ratingPage;
    } ads;
    /// The spreadsheet service the remote table reader downloads from (scheme and host).
    std::string remoteTableHost = "https://docs.google.com";

    /// Loads everything below `folder` (content/). Returns "" or the first error, which
    /// names the file and the place in it.
    std::string load(const std::filesystem::path& folder);
    /// One line per kind of content, for --check-content.
    std::vector<std::string> summary() const;

  private:
    std::vector<std::string> catalogueLines_;
};

/// Every component type of the engine and the game that templates may name.
void registerAllTypes(eng::TypeRegistry& types);

/// The content folder the program reads (the source tree's content/ by default).
std::filesystem::path contentFolder();
