/*
 * Loads the adventure's level table from JSON and refuses it at the first fault. The order of
 * reading matters: tiers and layouts go into the table first, because each level is then checked
 * against the tier names and layouts already there, as well as against the catalogue and the
 * templates. A level's hazards come last, once its arena is known to exist. Reader does the type
 * and range checks on single values and words their faults, while the functions around it check
 * how values fit together. Faults travel up as text, and "" means the entry passed.
 */
#include "game/levels.h"

#include <fstream>
#include <optional>

#include "engine/scene/templates.h"
#include "progression/catalogue.h"

const LevelLayout* LevelTable::layout(const std::string& name) const {
    // The pointer leads into `layouts`, so it holds only while that vector is unchanged.
    // readLevelTable finishes the layouts before the first level asks for one.
    for (const auto& [n, l] : layouts)
        if (n == name) return &l;
    return nullptr;
}

std::filesystem::path levelTableFile(const std::filesystem::path& folder) {
    return folder / "levels" / "levels.json";
}

namespace {

using eng::Json;

/// Reads one table entry; the first fault is kept and named by where it is.
struct Reader {
    std::string where;
    std::string error;

    bool fail(const std::string& key, const std::string& what) {
        // The result is false in every case, so a check can return it directly and callers can
        // chain checks with ||, stopping at the first fault. An empty key leaves just the place
        // and the message.
        if (error.empty()) error = where + (key.empty() ? "" : key + ": ") + what;
        return false;
    }
    bool whole(const Json& j, const char* key, int lo, int hi, int& out) {
        // The key must be known to exist before j[key]: on a const Json, operator[] with a missing
        // key is undefined behaviour.
        if (!j.contains(key)) return fail(key, "missing");
        const Json& v = j[key];
        // The value is compared as 64 bits before it is narrowed to int, so 4294967297 is refused
        // instead of wrapping round to 1. A number written as 3.0 is refused too, since the parser
        // stores it as a float.
        if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
            return fail(key, "expected a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi));
        out = v.get<int>();
        return true;
    }
    bool number(const Json& j, const char* key, float lo, float hi, float& out) {
        if (!j.contains(key)) return fail(key, "missing");
        const Json& v = j[key];
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
            return fail(key, "expected a number from " + std::to_string(static_cast<int>(lo)) +
                                 " to " + std::to_string(static_cast<int>(hi)));
        out = v.get<float>();
        return true;
    }
    bool text(const Json& j, const char* key, std::string& out) {
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            return fail(key, "expected a name");
        out = j[key].get<std::string>();
        return true;
    }
    template <class T>
    bool list(const Json& j, const char* key, std::vector<T>& out) {
        if (!j.contains(key) || !j[key].is_array()) return fail(key, "expected a list");
        // An empty list passes here; readLevel decides which lists may be empty. After a fault,
        // `out` holds the elements before the bad one.
        out.clear();
        for (const Json& v : j[key]) {
            if constexpr (std::is_same_v<T, int>) {
                if (!v.is_number_integer()) return fail(key, "expected whole numbers");
            } else {
                if (!v.is_string()) return fail(key, "expected names");
            }
            out.push_back(v.get<T>());
        }
        return true;
    }
    bool point(const Json& v, const std::string& key, eng::Vec2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return fail(key, "expected a point [x, y]");
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    bool points(const Json& j, const char* key, std::vector<eng::Vec2>& out) {
        if (!j.contains(key) || !j[key].is_array()) return fail(key, "expected a list of points");
        // Points are added to what `out` already holds, so the caller passes a fresh vector.
        for (const Json& v : j[key]) {
            eng::Vec2 p;
            if (!point(v, key, p)) return false;
            out.push_back(p);
        }
        return true;
    }
};

/// The `hazards` column: a list of {"template", "at": [x, y], "flip"} ("flip" may be left
/// out), each checked against its template and the level's arena.
std::string readHazards(const Json& j, const eng::Object& arena, const eng::TemplateLibrary& templates,
                        const std::string& where, LevelRow& row) {
    // The column is required even for a level without hazards, which gives an empty list.
    if (!j.contains("hazards") || !j["hazards"].is_array())
        return where + "hazards: expected a list";
    std::optional<ArenaSpace> space;
    for (const Json& h : j["hazards"]) {
        // Counts from 1. Each accepted entry is added to the row and a fault ends the reading, so
        // the size plus one is the place of the current entry in the list.
        const std::string entry = "hazards: " + std::to_string(row.hazards.size() + 1) + ": ";
        if (!h.is_object()) return where + entry + "expected {\"template\", \"at\"}";
        for (auto it = h.begin(); it != h.end(); ++it)
            if (it.key() != "template" && it.key() != "at" && it.key() != "flip")
                return where + entry + it.key() + ": unknown key";
        LevelHazard hazard;
        if (!h.contains("template") || !h["template"].is_string())
            return where + entry + "template: expected a name";
        hazard.name = h["template"].get<std::string>();
        // A missing "at" becomes null and fails the array test below, so missing and malformed
        // points share one message.
        const Json at = h.value("at", Json());
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
            return where + entry + "at: expected a point [x, y]";
        hazard.at = {at[0].get<float>(), at[1].get<float>()};
        // The type is tested first because value() throws when the key is present with a type that
        // does not convert to bool.
        if (h.contains("flip") && !h["flip"].is_boolean())
            return where + entry + "flip: expected true or false";
        hazard.flip = h.value("flip", false);
        // The arena is measured at the first hazard and the result kept for the rest. A level with
        // no hazards never gets here, so its arena may lack the floor, ceiling or walls.
        if (!space && !(space = arenaSpace(arena)))
            return where + "hazards: the arena \"" + row.arena +
                   "\" has no floor, ceiling and walls to place them between";
        if (std::string e = checkHazard(hazard, templates, *space); !e.empty())
            return where + entry + e;
        row.hazards.push_back(std::move(hazard));
    }
    return "";
}

std::string readLevel(const Json& j, int index, const LevelTable& table, const Catalogue& catalogue,
                      const eng::TemplateLibrary& templates, LevelRow& row) {
    Reader r{"level " + std::to_string(index + 1) + ": ", ""};
    if (!j.is_object()) return r.where + "expected an object";
    static const char* const kKeys[] = {"level", "tier", "arena", "backdrop", "layout",
                                        "placed", "kills", "atOnce", "topUp", "hp", "damage",
                                        "skillDamage", "costumes", "weapons", "packages", "coins",
                                        "hazards"};
    // Unknown names are looked for before any column is read, so a misspelt column is reported
    // under the name it was given and not as a missing one.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys),
                         [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
            return r.where + it.key() + ": unknown column";
    int level = 0;
    if (!r.whole(j, "level", 1, 45, level)) return r.error;
    // `index` counts from 0 and levels from 1, so a level's number must match its place in the
    // list.
    if (level != index + 1) return r.where + "level: expected " + std::to_string(index + 1) +
                                   " (the levels are listed in order)";
    row.level = level;
    std::string tier;
    if (!r.text(j, "tier", tier)) return r.error;
    // Integer division gives the tier: level 9 has index 8 and falls in tier 0, level 10 has index
    // 9 and falls in tier 1. The tier names must already be in `table`.
    const int wanted = index / LevelTable::kLevelsPerTier;
    if (tier != table.tierNames[wanted])
        return r.where + "tier: expected \"" + table.tierNames[wanted] + "\" (nine levels a tier)";
    row.tier = wanted;
    if (!r.text(j, "arena", row.arena) || !r.text(j, "backdrop", row.backdrop) ||
        !r.text(j, "layout", row.layout))
        return r.error;
    if (!templates.find(row.arena)) return r.where + "arena: no template \"" + row.arena + "\"";
    const LevelLayout* layout = table.layout(row.layout);
    if (!layout) return r.where + "layout: no layout \"" + row.layout + "\"";
    // The checks run left to right and stop at the first fault, so their order decides which
    // column is named. `placed` is bounded by the layout's enemy places: with three places, 4 is
    // refused.
    if (!r.whole(j, "atOnce", 1, 5, row.atOnce) || !r.whole(j, "kills", 1, 50, row.kills) ||
        !r.whole(j, "placed", 0, static_cast<int>(layout->enemies.size()), row.placed) ||
        !r.number(j, "topUp", 0.5f, 60, row.topUp) || !r.whole(j, "hp", 1, 10000, row.hp) ||
        !r.whole(j, "damage", 0, 1000, row.damage) ||
        !r.whole(j, "skillDamage", 0, 1000, row.skillDamage) ||
        !r.whole(j, "coins", 0, 100000, row.coins) || !r.list(j, "costumes", row.costumes) ||
        !r.list(j, "weapons", row.weapons) || !r.list(j, "packages", row.packages))
        return r.error;
    if (row.placed > row.kills) return r.where + "placed: more enemies than kills to win";
    // Kills beyond the placed enemies need created ones: with placed = 2 and kills = 5, three more
    // must appear, which takes at least one spawn point. When the two numbers are equal, the
    // layout may have none.
    if (row.kills > row.placed && layout->spawns.empty())
        return r.where + "layout: \"" + row.layout + "\" has no spawn points for created enemies";
    for (int id : row.costumes)
        if (!catalogue.findCotsume(id))
            return r.where + "costumes: no costume " + std::to_string(id) + " in the catalogue";
    for (const std::string& id : row.weapons)
        if (!catalogue.findWeapon(id))
            return r.where + "weapons: no weapon \"" + id + "\" in the catalogue";
    for (const std::string& name : row.packages)
        if (!catalogue.findPackage(name))
            return r.where + "packages: no costume set \"" + name + "\" in the catalogue";
    if (row.weapons.empty()) return r.where + "weapons: the enemies need at least one";
    // Either list may be empty, but not both.
    if (row.costumes.empty() && row.packages.empty())
        return r.where + "costumes: the enemies need at least one costume or costume set";
    // The arena was found above, so the look-up can be dereferenced here. The row must already
    // hold the arena's name, which readHazards uses in its message.
    return readHazards(j, *templates.find(row.arena), templates, r.where, row);
}

}  // namespace

std::string readLevelTable(const std::filesystem::path& file, const Catalogue& catalogue,
                           const eng::TemplateLibrary& templates, LevelTable& out) {
    const std::string name = file.filename().string() + ": ";
    std::ifstream in(file, std::ios::binary);
    if (!in) return name + "cannot be read";
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // turns into a message.
    const Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return name + "not a JSON object";
    // An unreadable or malformed file leaves `out` as it was. From here on it is filled step by
    // step, so after a later fault it holds only part of a table.
    out = LevelTable{};
    Reader r{name, ""};
    if (!j.contains("tiers") || !j["tiers"].is_array() ||
        j["tiers"].size() != LevelTable::kTiers)
        return name + "tiers: expected five tiers";
    for (const Json& t : j["tiers"]) {
        std::string tier;
        int unlock = 0;
        // The file name is already in `where`, so faults from this reader are returned as they
        // are. Faults from readLevel begin at the level, and the name is added to them below.
        r.where = name + "tier " + std::to_string(out.tierNames.size() + 1) + ": ";
        // If the entry is not an object, no Reader check runs and r.error stays empty, which is
        // why the general message is needed. The stars are limited to 3 * 9 = 27.
        if (!t.is_object() || !r.text(t, "name", tier) ||
            !r.whole(t, "unlockNext", 0, 3 * LevelTable::kLevelsPerTier, unlock))
            return r.error.empty() ? r.where + "expected an object" : r.error;
        out.tierNames.push_back(tier);
        out.unlockNext.push_back(unlock);
    }
    if (!j.contains("layouts") || !j["layouts"].is_object() || j["layouts"].empty())
        return name + "layouts: expected an object of layouts";
    for (auto it = j["layouts"].begin(); it != j["layouts"].end(); ++it) {
        r.where = name + "layout \"" + it.key() + "\": ";
        LevelLayout l;
        // A missing "player" also leaves r.error empty and gets the general message. "enemies" and
        // "spawns" must be present but may be empty; readLevel checks whether a level can use them
        // as they are.
        if (!it->is_object() || !it->contains("player") || !r.point((*it)["player"], "player", l.player) ||
            !r.points(*it, "enemies", l.enemies) || !r.points(*it, "spawns", l.spawns))
            return r.error.empty() ? r.where + "expected player, enemies and spawns" : r.error;
        out.layouts.emplace_back(it.key(), std::move(l));
    }
    const size_t count = LevelTable::kTiers * LevelTable::kLevelsPerTier;
    // The list must hold exactly 5 * 9 = 45 levels, so the loop below can index it without further
    // checks.
    if (!j.contains("levels") || !j["levels"].is_array() || j["levels"].size() != count)
        return name + "levels: expected " + std::to_string(count) + " levels";
    for (size_t i = 0; i < count; ++i) {
        LevelRow row;
        if (std::string e = readLevel(j["levels"][i], static_cast<int>(i), out, catalogue,
                                      templates, row);
            !e.empty())
            return name + e;
        // A row joins the table only after all its checks have passed, so the levels stay in order
        // without gaps.
        out.levels.push_back(std::move(row));
    }
    return "";
}
