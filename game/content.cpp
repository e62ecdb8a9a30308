#include "game/content.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "core/core_types.h"
#include "enemies/enemy_types.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/ads.h"
#include "engine/ui/input.h"
#include "engine/ui/types.h"
#include "fighters/fighter_types.h"
#include "progression/catalogue.h"
#include "progression/content_check.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"
#include "weapons/effects/effect_types.h"
#include "weapons/weapon_types.h"
#include "modes/hazards/hazard_types.h"
#include "modes/menus/menu_types.h"
#include "modes/menus/startup_types.h"
#include "modes/mode_types.h"
#include "modes/pvp/pvp_types.h"
#include "modes/survival/survival_types.h"
#include "progression/wallet_types.h"
#include "shop/daily_gift.h"
#include "shop/quest_screen_types.h"
#include "shop/save_screen_types.h"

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
    registerModeTypes(types);
    registerHazardTypes(types);
    registerSurvivalTypes(types);
    registerPvpTypes(types);
    registerWalletTypes(types);
    registerQuestScreenTypes(types);
    registerMenuTypes(types);
    registerStartupTypes(types);
}

GameContent::GameContent() {
    registerAllTypes(types);
}
GameContent::~GameContent() = default;

namespace {

using eng::LoadFault;
using eng::Loaded;

/// content/config.json: the program's settings. Unknown keys and wrong types are errors.
Loaded<> readConfig(const std::filesystem::path& file, GameContent& content) {
    GameContent::AdsSettings& ads = content.ads;
    const std::string name = file.string();
    auto fault = [&](std::string place, std::string what) {
        return LoadFault{name, std::move(place), std::move(what)};
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fault("", "cannot be read");
    const eng::Json j = eng::Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fault("", "not a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "ads" && it.key() != "remoteTable") return fault("/" + it.key(), "unknown key");
    if (j.contains("remoteTable")) {
        const eng::Json& r = j["remoteTable"];
        if (!r.is_object()) return fault("/remoteTable", "expected an object");
        for (auto it = r.begin(); it != r.end(); ++it) {
            if (it.key() != "host") return fault("/remoteTable/" + it.key(), "unknown key");
            const std::string host = it->is_string() ? it->get<std::string>() : "";
            if (!host.starts_with("https://") && !host.starts_with("http://"))
                return fault("/remoteTable/host", "expected an http(s) address");
            content.remoteTableHost = host;
        }
    }
    if (!j.contains("ads")) return {};
    const eng::Json& a = j["ads"];
    if (!a.is_object()) return fault("/ads", "expected an object");
    for (auto it = a.begin(); it != a.end(); ++it) {
        const std::string where = "/ads/" + it.key();
        if (it.key() == "headlessOutcome") {
            if (!it->is_string() || !eng::Ads::outcomeFromName(it->get<std::string>()))
                return fault(where, "expected \"always\", \"never\" or \"alternate\"");
            ads.headlessOutcome = it->get<std::string>();
        } else if (it.key() == "videoSeconds") {
            const double seconds = it->is_number() ? it->get<double>() : 0;
            if (!(seconds > 0)) return fault(where, "expected a positive number");
            if (seconds > std::numeric_limits<float>::max())
                return fault(where, "the number " + it->dump() + " is beyond what a float holds");
            ads.videoSeconds = static_cast<float>(seconds);
        } else if (it.key() == "ratingPage") {
            if (!it->is_string()) return fault(where, "expected a string");
            ads.ratingPage = it->get<std::string>();
        } else {
            return fault(where, "unknown key");
        }
    }
    return {};
}

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Loaded<eng::LayerMatrix> readLayers(const std::filesystem::path& file) {
    std::optional<std::string> text = readText(file);
    if (!text) return LoadFault{file.string(), "", "cannot be read"};
    try {
        return eng::parseLayerMatrix(*text, file.string());
    } catch (const eng::LoadError& e) {
        return e.fault;
    }
}

/// With the engine's own reader, as the program reads them.
Loaded<> readBindings(const std::filesystem::path& file) {
    eng::InputBindings bindings;
    std::string error;
    if (!eng::InputBindings::load(file.string(), bindings, error)) return LoadFault{"", "", error};
    return {};
}

/// Picture and sound names of every template's components: any field, or field of a plain
/// record inside one, called "sprite" or "clip". A name must stay inside the art or sound
/// folder (the renderer and the mixer refuse others, showing nothing). The walk keeps only
/// the keys and indices that lead to the value it looks at; the fault's place is spelled
/// out from them when there is a fault, not for every field.
class NameCheck {
  public:
    Loaded<> run(const eng::TemplateLibrary& templates) {
        for (const std::string& name : templates.names()) {
            std::vector<const eng::Object*> objects{templates.find(name)};
            for (size_t i = 0; i < objects.size() && !fault_; ++i) {
                object_ = objects[i];
                for (const eng::Object* child : object_->children()) objects.push_back(child);
                for (const auto& c : object_->components()) {
                    type_ = &c->type();
                    for (const eng::FieldDesc& f : type_->fields) {
                        if (plain_.count(&f)) continue;
                        field_ = &f;
                        const eng::Json value = f.write(*c);
                        // A field's kind of value is its type's: one that gave a plain
                        // number, truth value, text or nothing under another name, or a
                        // list of numbers (a point, a colour), never holds a name in any
                        // template, and is not written again.
                        if (holdsNoName(value) && f.name != "sprite" && f.name != "clip")
                            plain_.insert(&f);
                        visit(value, f.name);
                        if (fault_) break;
                    }
                    if (fault_) break;
                }
            }
            if (fault_) return LoadFault{templates.fileOf(name), fault_->place, fault_->what};
        }
        return {};
    }

  private:
    /// A step from the field to the value: a key of a record, or an index of a list.
    struct Step {
        const std::string* key;  // null for an index
        size_t index;
    };

    static bool holdsNoName(const eng::Json& v) {
        if (v.is_primitive()) return true;
        return v.is_array() && !v.empty() &&
               std::all_of(v.begin(), v.end(), [](const eng::Json& e) { return e.is_number(); });
    }

    void visit(const eng::Json& v, const std::string& key) {
        if (v.is_string()) {
            if (key != "sprite" && key != "clip") return;
            const std::string& name = v.get_ref<const std::string&>();
            const bool picture = key == "sprite";
            if (name.empty() || (picture ? isPictureName(name) : eng::isValidClipName(name))) return;
            fault_ = LoadFault{"", place(),
                               "\"" + name + "\" is not a " + (picture ? "picture" : "sound") +
                                   " name (a path inside its folder)"};
        } else if (v.is_object()) {
            for (auto it = v.begin(); it != v.end() && !fault_; ++it) {
                trail_.push_back({&it.key(), 0});
                visit(*it, it.key());
                trail_.pop_back();
            }
        } else if (v.is_array()) {
            for (size_t i = 0; i < v.size() && !fault_; ++i) {
                trail_.push_back({nullptr, i});
                visit(v[i], key);
                trail_.pop_back();
            }
        }
    }

    /// Where the value looked at sits: `object "/Path", Type.field.key[2]`.
    std::string place() const {
        std::string p = "object \"" + object_->path() + "\", " + type_->name + "." + field_->name;
        for (const Step& s : trail_) p += s.key ? "." + *s.key : "[" + std::to_string(s.index) + "]";
        return p;
    }

    const eng::Object* object_ = nullptr;
    const eng::TypeDesc* type_ = nullptr;
    const eng::FieldDesc* field_ = nullptr;
    std::vector<Step> trail_;
    std::unordered_set<const eng::FieldDesc*> plain_;
    std::optional<LoadFault> fault_;
};

}  // namespace

Loaded<> GameContent::read(const std::filesystem::path& folder) {
    if (Loaded<> ok = readConfig(folder / "config.json", *this); !ok) return ok;
    // The check reads the catalogue and the costume table with every content rule applied,
    // and every JSON file of the folder, and hands back the catalogue it read.
    Loaded<std::vector<std::string>> checked =
        checkContentFolder(folder, defaultArtFolder(), &catalogue);
    if (!checked) return checked.fault();
    catalogueLines_ = std::move(*checked);
    // The daily gifts' table names its own file in its faults.
    DailyRewards daily;
    if (std::string fault = checkDailyRewards(folder.string(), *catalogue, &daily); !fault.empty())
        return LoadFault{"", "", fault};
    dailyLine_ = dailyRewardsSummary(daily);

    Loaded<eng::LayerMatrix> battle = readLayers(folder / "battle" / "layers.json");
    if (!battle) return battle.fault();
    layers = *battle;
    // The engine's own matrix is read by no start of the game, but is content all the same.
    if (Loaded<eng::LayerMatrix> physics = readLayers(folder / "physics" / "layers.json"); !physics)
        return physics.fault();

    bindingsFile = folder / "input" / "bindings.json";
    if (Loaded<> ok = readBindings(bindingsFile); !ok) return ok;

    templates = std::make_unique<eng::TemplateLibrary>(types);
    templates->setRecordResolver(recordResolver(*catalogue));
    if (Loaded<> ok = templates->read(folder / "templates"); !ok) return ok;
    for (const char* name : kStartTemplates)
        if (!templates->find(name))
            return LoadFault{(folder / "templates" / (std::string(name) + ".json")).string(), "",
                             "missing: the start needs this template"};
    return NameCheck().run(*templates);
}

std::string GameContent::load(const std::filesystem::path& folder) {
    Loaded<> ok = read(folder);
    return ok ? "" : ok.fault().text();
}
std::vector<std::string> GameContent::summary() const {
    std::vector<std::string> lines = catalogueLines_;
    if (!dailyLine_.empty()) lines.push_back(dailyLine_);
    lines.push_back("templates: " + std::to_string(templates ? templates->names().size() : 0));
    return lines;
}
