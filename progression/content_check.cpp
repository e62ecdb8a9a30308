#include "progression/content_check.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "engine/platform/files.h"
#include "engine/platform/json_check.h"
#include "engine/platform/log.h"
#include "engine/platform/text_resource.h"
#include "progression/catalogue.h"
#include "progression/cotsume_from.h"

namespace {

/// The table replaces HP, maximum, price, weight and unlock level of the costumes it names,
/// so its rows must keep the same rules as the costume records.
eng::Loaded<> checkTable(const Catalogue& catalogue, const std::vector<CotsumeFrom>& rows,
                         const std::string& file) {
    std::set<int32_t> seen;
    for (const CotsumeFrom& r : rows) {
        auto fault = [&](const char* what) {
            return eng::LoadFault{file, "costume " + std::to_string(r.id), what};
        };
        if (!catalogue.findCotsume(r.id)) return fault("no such costume");
        if (!seen.insert(r.id).second) return fault("duplicate row");
        if (r.HPbase <= 0) return fault("HPbase must be above 0");
        if (r.HPmax < r.HPbase) return fault("HPmax is below HPbase");
        if (r.cost < 0) return fault("cost is negative");
        if (r.rate < 0) return fault("rate is negative");
        if (r.levelunlock == 50) return fault("levelunlock 50 is neither sold nor a gift");
    }
    // The wheel's costume draw uses the weights as the table leaves them.
    double total = 0;
    for (const Cotsume* c : catalogue.cotsumes()) {
        double weight = c->rateLuckySpin;
        for (const CotsumeFrom& r : rows)
            if (r.id == c->id) weight = r.rate;
        total += weight;
    }
    if (total <= 0) return eng::LoadFault{file, "", "the costume weights add up to 0"};
    return {};
}

/// The names templates are known by: their paths below the templates folder, without
/// ".json", as the template library names them. Taken from the walk's own paths: nothing
/// is looked up on disk per name.
std::set<std::string> templateNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.insert(
                it->path().lexically_relative(folder).replace_extension().generic_string());
    return names;
}

/// A weapon is held and dropped as a copy of its template; without one it can never be
/// carried.
eng::Loaded<> checkWeaponTemplates(const Catalogue& catalogue, const std::set<std::string>& names) {
    for (const Weapon* w : catalogue.weapons())
        for (const auto& [field, name] : {std::pair{"weaponPrefab", &w->weaponPrefab},
                                          std::pair{"weaponPrefabClone", &w->weaponPrefabClone}}) {
            if (!name->empty() && !names.count(*name))
                return eng::LoadFault{"weapons.json", "weapon \"" + w->id + "\"",
                                      std::string(field) + " \"" + *name + "\" has no template"};
        }
    return {};
}

/// Every picture a record names must be a name inside the art folder and, when the art
/// manifest is known, one the art tool drew, or the screens would show the placeholder.
eng::Loaded<> checkPictures(const Catalogue& catalogue, const std::set<std::string>* art) {
    std::optional<eng::LoadFault> fault;
    auto need = [&](const char* file, const std::string& record, const char* field,
                    const std::string& name) {
        if (!fault && !name.empty() && (!isPictureName(name) || (art && !art->count(name))))
            fault = eng::LoadFault{file, record,
                                   std::string(field) + " \"" + name + "\" is not a picture"};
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
    if (fault) return *fault;
    return {};
}

/// Every JSON file below the folder parses.
eng::Loaded<> checkJsonFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string name = f.string();
        std::optional<std::vector<uint8_t>> bytes;
        {
            eng::log::LogCapture quiet;  // the fault says it
            bytes = eng::files::readAll(f.string());
        }
        if (!bytes) return eng::LoadFault{name, "", "cannot be read"};
        // A valid file is read without building its tree (most at a quick look, the rest
        // by the parser); a faulty one again for the place.
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (eng::surelyJson(text) || nlohmann::json::accept(bytes->begin(), bytes->end())) continue;
        try {
            [[maybe_unused]] const auto doc = nlohmann::json::parse(bytes->begin(), bytes->end());
        } catch (const nlohmann::json::parse_error& e) {
            return eng::LoadFault{name, "", "not valid JSON (at byte " + std::to_string(e.byte) + ")"};
        }
    }
    return {};
}

}  // namespace

bool isPictureName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path defaultArtFolder() {
    return std::filesystem::path(RAGBRAWL_ASSET_DIR) / "art";
}

eng::Loaded<std::vector<std::string>> checkContentFolder(const std::filesystem::path& contentFolder,
                                                         const std::filesystem::path& artFolder,
                                                         std::unique_ptr<Catalogue>* checked) {
    eng::Loaded<std::unique_ptr<Catalogue>> loaded = Catalogue::read(contentFolder / "catalogue");
    if (!loaded) return loaded.fault();
    const Catalogue& catalogue = **loaded;

    // The table the start-up reads: the resource the game finds under that name.
    const std::optional<std::string> tablePath =
        eng::TextResource::locate("CotsumesDataNew", contentFolder.string());
    const std::string table =
        std::filesystem::path(tablePath.value_or("CotsumesDataNew.csv")).filename().string();
    std::optional<std::vector<uint8_t>> text;
    if (tablePath) {
        eng::log::LogCapture quiet;  // the fault says it
        text = eng::files::readAll(*tablePath);
    }
    if (!text) return eng::LoadFault{table, "", "cannot be read"};
    eng::Loaded<std::vector<CotsumeFrom>> rows = checkCotsumeTable(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), table);
    if (!rows) return rows.fault();
    if (eng::Loaded<> ok = checkTable(catalogue, *rows, table); !ok) return ok.fault();

    if (std::filesystem::is_directory(contentFolder / "templates"))
        if (eng::Loaded<> ok =
                checkWeaponTemplates(catalogue, templateNames(contentFolder / "templates"));
            !ok)
            return ok.fault();

    std::optional<std::set<std::string>> art;
    if (std::ifstream manifest(artFolder / "manifest.txt"); manifest) {
        art.emplace();
        for (std::string line; std::getline(manifest, line);)
            if (!line.empty()) art->insert(line);
    }
    if (eng::Loaded<> ok = checkPictures(catalogue, art ? &*art : nullptr); !ok) return ok.fault();
    if (eng::Loaded<> ok = checkJsonFiles(contentFolder); !ok) return ok.fault();

    std::vector<std::string> lines = catalogue.summary();
    lines.push_back("costume table: " + std::to_string(rows->size()));
    if (checked) *checked = std::move(*loaded);
    return lines;
}

std::string checkContent(const std::filesystem::path& contentFolder,
                         std::vector<std::string>& lines, const std::filesystem::path& artFolder) {
    eng::Loaded<std::vector<std::string>> checked = checkContentFolder(contentFolder, artFolder);
    if (!checked) return checked.fault().text();
    for (std::string& line : *checked) lines.push_back(std::move(line));
    return "";
}
