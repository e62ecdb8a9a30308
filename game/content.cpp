#include "game/content.h"

#include "core/core_types.h"
#include "enemies/enemy_types.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_types.h"
#include "engine/ui/types.h"
#include "fighters/fighter_types.h"
#include "progression/catalogue.h"
#include "progression/content_check.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"
#include "progression/save_screen_types.h"
#include "weapons/weapon_types.h"

std::filesystem::path contentFolder() {
    return RAGBRAWL_CONTENT_DIR;
}

void registerAllTypes(eng::TypeRegistry& types) {
    types.add<eng::AudioSource>();
    eng::registerPhysicsTypes(types);
    eng::registerPresentationTypes(types);
    registerProgressionTypes(types);
    registerCoreTypes(types);
    registerFighterTypes(types);
    registerEnemyTypes(types);
    registerWeaponTypes(types);
    registerSaveScreenTypes(types);
}

GameContent::GameContent() {
    registerAllTypes(types);
}
GameContent::~GameContent() = default;

std::string GameContent::load(const std::filesystem::path& folder) {
    // The check reads the catalogue and the costume table with every content rule applied.
    catalogueLines_.clear();
    if (std::string error = checkContent(folder, catalogueLines_); !error.empty()) return error;
    std::string error;
    catalogue = Catalogue::load(folder / "catalogue", error);
    if (!catalogue) return error;
    templates = std::make_unique<eng::TemplateLibrary>(types);
    templates->setRecordResolver(recordResolver(*catalogue));
    try {
        layers = eng::loadLayerMatrix(folder / "battle" / "layers.json");
        if (std::filesystem::is_directory(folder / "templates"))
            templates->loadDirectory(folder / "templates");
    } catch (const eng::LoadError& e) {
        return e.what();
    }
    return "";
}

std::vector<std::string> GameContent::summary() const {
    std::vector<std::string> lines = catalogueLines_;
    lines.push_back("templates: " + std::to_string(templates ? templates->names().size() : 0));
    return lines;
}
