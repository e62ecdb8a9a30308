// Reads the weapon asset names, the costume ids and names and the wheel's coin prizes from
// the catalogue. The
// catalogue is authored by hand and may be mid-edit: anything unreadable is reported and
// the art tool falls back to drawing from its own tables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/art/catalogue.h"

namespace art {
namespace {

using nlohmann::json;

bool readJson(const std::filesystem::path& path, json& out) {
    std::ifstream in(path);
    if (!in) return false;
    try {
        out = json::parse(in);
        return true;
    } catch (const json::exception& e) {
        std::fprintf(stderr, "art: %s is not valid JSON (%s); using built-in tables\n",
                     path.string().c_str(), e.what());
        return false;
    }
}

// Records are objects with an "id"; they may sit in a top-level array or in an array under
// any key of a top-level object.
void collectRecords(const json& node, std::vector<const json*>& out) {
    if (node.is_array()) {
        for (const json& item : node)
            if (item.is_object() && item.contains("id")) out.push_back(&item);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items())
            if (value.is_array()) collectRecords(value, out);
    }
}

std::string text(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

CatalogueHints readCatalogue(const std::string& folder) {
    CatalogueHints hints;
    if (folder.empty()) return hints;
    json weapons;
    if (readJson(std::filesystem::path(folder) / "weapons.json", weapons)) {
        std::vector<const json*> records;
        collectRecords(weapons, records);
        for (const json* r : records) {
            const std::string asset = text(*r, "assetName");
            if (!asset.empty()) hints.weaponAssets.push_back(asset);
        }
    }
    json costumes;
    if (readJson(std::filesystem::path(folder) / "costumes.json", costumes)) {
        std::vector<const json*> records;
        collectRecords(costumes, records);
        for (const json* r : records) {
            const json& id = (*r)["id"];
            if (!id.is_number_integer()) continue;
            std::string name = text(*r, "nameCotsume");
            if (name.empty()) name = text(*r, "assetName");
            hints.costumes.push_back({id.get<int>(), name});
        }
    }
    json wheel;
    if (readJson(std::filesystem::path(folder) / "wheel.json", wheel) && wheel.is_object() &&
        wheel.contains("LootTable") && wheel["LootTable"].is_array()) {
        for (const json& entry : wheel["LootTable"]) {
            if (!entry.is_object()) continue;
            const auto angle = entry.find("angle");
            const auto coins = entry.find("coins");
            if (angle == entry.end() || coins == entry.end() || !angle->is_number_integer() ||
                !coins->is_number_integer() || coins->get<int>() <= 0)
                continue;
            hints.wheelCoins.emplace(angle->get<int>(), coins->get<int>());
        }
    }
    return hints;
}

}  // namespace art
