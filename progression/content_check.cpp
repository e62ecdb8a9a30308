#include "progression/content_check.h"

#include <fstream>
#include <set>
#include <sstream>
#include <type_traits>
#include <utility>

#include "progression/catalogue.h"
#include "progression/cotsume_from.h"

namespace {

/// The table replaces HP, maximum, price, weight and unlock level of the costumes it names,
/// so its rows must keep the same rules as the costume records.
std::string checkTable(const Catalogue& catalogue, const std::vector<CotsumeFrom>& rows) {
    const std::string file = "CotsumesDataNew.csv: costume ";
    std::set<int32_t> seen;
    for (const CotsumeFrom& r : rows) {
        const std::string name = file + std::to_string(r.id);
        if (!catalogue.findCotsume(r.id)) return name + ": no such costume";
        if (!seen.insert(r.id).second) return name + ": duplicate row";
        if (r.HPbase <= 0) return name + ": HPbase must be above 0";
        if (r.HPmax < r.HPbase) return name + ": HPmax is below HPbase";
        if (r.cost < 0) return name + ": cost is negative";
        if (r.rate < 0) return name + ": rate is negative";
        if (r.levelunlock == 50) return name + ": levelunlock 50 is neither sold nor a gift";
    }
    // The wheel's costume draw uses the weights as the table leaves them.
    double total = 0;
    for (const Cotsume* c : catalogue.cotsumes()) {
        double weight = c->rateLuckySpin;
        for (const CotsumeFrom& r : rows)
            if (r.id == c->id) weight = r.rate;
        total += weight;
    }
    if (total <= 0) return "CotsumesDataNew.csv: the costume weights add up to 0";
    return "";
}

/// The names templates are known by: their paths below the templates folder, without
/// ".json", as the template library names them.
std::set<std::string> templateNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.insert(
                std::filesystem::relative(it->path(), folder).replace_extension().generic_string());
    return names;
}

/// A weapon is held and dropped as a copy of its template; without one it can never be
/// carried.
std::string checkWeaponTemplates(const Catalogue& catalogue, const std::set<std::string>& names) {
    for (const Weapon* w : catalogue.weapons())
        for (const auto& [field, name] : {std::pair{"weaponPrefab", &w->weaponPrefab},
                                          std::pair{"weaponPrefabClone", &w->weaponPrefabClone}}) {
            if (!name->empty() && !names.count(*name))
                return "weapons.json: weapon \"" + w->id + "\": " + field + " \"" + *name +
                       "\" has no template";
        }
    return "";
}

/// Every picture a record names must be one the art tool drew, or the screens would show
/// the placeholder in its place.
std::string checkPictures(const Catalogue& catalogue, const std::set<std::string>& art) {
    std::string error;
    auto need = [&](const std::string& file, const std::string& record, const char* field,
                    const std::string& name) {
        if (error.empty() && !name.empty() && !art.count(name))
            error = file + ": " + record + ": " + field + " \"" + name + "\" is not a picture";
    };
    for (const Weapon* w : catalogue.weapons()) {
        const std::string r = "weapon \"" + w->id + "\"";
        need("weapons.json", r, "Sprite", w->Sprite);
        need("weapons.json", r, "SpriteStore", w->SpriteStore);
    }
    for (const Cotsume* c : catalogue.cotsumes()) {
        const std::string r = "costume " + std::to_string(c->id);
        visitRecord(*c, [&](const char* field, const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                const std::string_view f = field;
                if (f != "assetName" && f != "nameCotsume") need("costumes.json", r, field, value);
            }
        });
    }
    for (const Power* p : catalogue.powers())
        need("powers.json", "power \"" + p->id + "\"", "iconPower", p->iconPower);
    for (const Quest* q : catalogue.quests())
        need("quests.json", "quest \"" + q->id + "\"", "iconQuest", q->iconQuest);
    for (size_t i = 0; i < catalogue.wheel().LootTable.size(); ++i) {
        const DropCurrency& e = catalogue.wheel().LootTable[i];
        need("wheel.json", "loot entry " + std::to_string(i) + " \"" + e.name + "\"", "sprite",
             e.sprite);
    }
    return error;
}

}  // namespace

std::filesystem::path defaultArtFolder() {
    return std::filesystem::path(RAGBRAWL_ASSET_DIR) / "art";
}

std::string checkContent(const std::filesystem::path& contentFolder,
                         std::vector<std::string>& lines, const std::filesystem::path& artFolder) {
    std::string error;
    auto catalogue = Catalogue::load(contentFolder / "catalogue", error);
    if (!catalogue) return error;

    std::ifstream in(contentFolder / "resources" / "CotsumesDataNew.csv", std::ios::binary);
    if (!in) return "CotsumesDataNew.csv: cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<CotsumeFrom> rows = readCotsumeTable(text.str());
    if (std::string problem = checkTable(*catalogue, rows); !problem.empty()) return problem;

    if (std::filesystem::is_directory(contentFolder / "templates"))
        if (std::string problem =
                checkWeaponTemplates(*catalogue, templateNames(contentFolder / "templates"));
            !problem.empty())
            return problem;

    if (std::ifstream manifest(artFolder / "manifest.txt"); manifest) {
        std::set<std::string> art;
        for (std::string line; std::getline(manifest, line);)
            if (!line.empty()) art.insert(line);
        if (std::string problem = checkPictures(*catalogue, art); !problem.empty()) return problem;
    }

    for (std::string& line : catalogue->summary()) lines.push_back(std::move(line));
    lines.push_back("costume table: " + std::to_string(rows.size()));
    return "";
}
