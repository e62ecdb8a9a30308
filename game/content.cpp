#include "game/content.h"

#include "engine/audio/audio_source.h"
#include "progression/catalogue.h"
#include "progression/content_check.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"

std::filesystem::path contentFolder() {
    return RAGBRAWL_CONTENT_DIR;
}

#if RAGBRAWL_HAS_PHYSICS
#include "engine/physics/physics_types.h"
#endif
#if RAGBRAWL_HAS_UI
#include "engine/ui/types.h"
#endif
#if RAGBRAWL_HAS_CORE
#include "core/core_types.h"
#endif
#if RAGBRAWL_HAS_FIGHTERS
#include "fighters/fighter_types.h"
#endif
#if RAGBRAWL_HAS_ENEMIES
#include "enemies/enemy_types.h"
#endif
#if RAGBRAWL_HAS_WEAPONS
#include "weapons/weapon_types.h"
#endif
#if RAGBRAWL_HAS_SHOP && RAGBRAWL_HAS_MODES
#include "progression/save_screen_types.h"
#endif

void registerAllTypes(eng::TypeRegistry& types) {
    types.add<eng::AudioSource>();
#if RAGBRAWL_HAS_PHYSICS
    eng::registerPhysicsTypes(types);
#endif
#if RAGBRAWL_HAS_UI
    eng::registerPresentationTypes(types);
#endif
    registerProgressionTypes(types);
#if RAGBRAWL_HAS_CORE
    registerCoreTypes(types);
#endif
#if RAGBRAWL_HAS_FIGHTERS
    registerFighterTypes(types);
#endif
#if RAGBRAWL_HAS_ENEMIES
    registerEnemyTypes(types);
#endif
#if RAGBRAWL_HAS_WEAPONS
    registerWeaponTypes(types);
#endif
#if RAGBRAWL_HAS_SHOP && RAGBRAWL_HAS_MODES
    registerSaveScreenTypes(types);
#endif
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
