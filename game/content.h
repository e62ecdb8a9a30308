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
    /// The key and pad bindings the program reads, `<content>/input/bindings.json`; checked
    /// by `read`.
    std::filesystem::path bindingsFile;

    /// The templates the start instantiates (the arena, both fighters, the level's weapon
    /// list and its timed drops): content without one of them does not load.
    static constexpr const char* kStartTemplates[] = {"arena", "fighters/player", "fighters/enemy",
                                                      "fighters/computer_enemy",
                                                      "weapons/weapon_manager",
                                                      "weapons/level_drops"};

    /// Loads everything below `folder` (content/) and checks every file the program reads
    /// from it: the settings, the catalogue and the costume table, the layer matrices, the
    /// bindings and the templates, whose numbers must fit their fields and whose picture and
    /// sound names must stay inside their folders. The first fault names the file by its
    /// path in `folder` and the place in it.
    eng::Loaded<> read(const std::filesystem::path& folder);
    /// `read` giving "" or the fault's text.
    std::string load(const std::filesystem::path& folder);
    /// One line per kind of content, for --check-content.
    std::vector<std::string> summary() const;

  private:
    std::vector<std::string> catalogueLines_;
    std::string dailyLine_;
};

/// Every component type of the engine and the game that templates may name.
void registerAllTypes(eng::TypeRegistry& types);

/// The content folder the program reads (the source tree's content/ by default).
std::filesystem::path contentFolder();
