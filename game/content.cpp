#include "game/content.h"

#include <fstream>

#include "core/core_types.h"
#include "enemies/enemy_types.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/ads.h"
#include "engine/ui/types.h"
#include "fighters/fighter_types.h"
#include "progression/catalogue.h"
#include "progression/content_check.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"
#include "progression/save_screen_types.h"
#include "weapons/effects/effect_types.h"
#include "weapons/weapon_types.h"
#include "modes/hazards/hazard_types.h"
#include "modes/pvp/pvp_types.h"
#include "modes/survival/survival_types.h"
#include "progression/wallet_types.h"
#include "shop/quest_screen_types.h"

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
    registerEffectTypes(types);
    registerHazardTypes(types);
    registerSurvivalTypes(types);
    registerPvpTypes(types);
    registerWalletTypes(types);
    registerQuestScreenTypes(types);
}

GameContent::GameContent() {
    registerAllTypes(types);
}
GameContent::~GameContent() = default;

namespace {

/// content/config.json: the program's settings. Unknown keys and wrong types are errors.
std::string readConfig(const std::filesystem::path& file, GameContent& content) {
    GameContent::AdsSettings& ads = content.ads;
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return name + ": cannot be read";
    const eng::Json j = eng::Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return name + ": not a JSON object";
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ads" && it.key() != "remoteTable")
            return name + ": /" + it.key() + ": unknown key";
    if (j.contains("remoteTable")) {
        const eng::Json& r = j["remoteTable"];
        if (!r.is_object()) return name + ": /remoteTable: expected an object";
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (it.key() != "host") return name + ": /remoteTable/" + it.key() + ": unknown key";
            const std::string host = it->is_string() ? it->get<std::string>() : "";
            if (!host.starts_with("https://") && !host.starts_with("http://"))
                return name + ": /remoteTable/host: expected an http(s) address";
            content.remoteTableHost = host;
        }
    }
    if (!j.contains("ads")) return "";
    const eng::Json& a = j["ads"];
    if (!a.is_object()) return name + ": /ads: expected an object";
    for (auto it = a.begin(); it != a.end(); ++it) {
        const std::string where = name + ": /ads/" + it.key() + ": ";
        if (it.key() == "headlessOutcome") {
            if (!it->is_string() || !eng::Ads::outcomeFromName(it->get<std::string>()))
                return where + "expected \"always\", \"never\" or \"alternate\"";
            ads.headlessOutcome = it->get<std::string>();
        } else if (it.key() == "videoSeconds") {
            if (!it->is_number() || it->get<float>() <= 0)
                return where + "expected a positive number";
            ads.videoSeconds = it->get<float>();
        } else if (it.key() == "ratingPage") {
            if (!it->is_string()) return where + "expected a string";
            ads.ratingPage = it->get<std::string>();
        } else {
            return where + "unknown key";
        }
    }
    return "";
}

}  // namespace

std::string GameContent::load(const std::filesystem::path& folder) {
    if (std::string error = readConfig(folder / "config.json", *this); !error.empty()) return error;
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
