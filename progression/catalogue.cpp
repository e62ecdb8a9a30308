/*
 * Loads the seven JSON files of a folder into records and stops at the first broken rule. The read
 * functions parse and store, the check functions then look across whole lists, and a broken rule
 * is thrown as a ContentError, which Catalogue::read turns into the returned fault. Order matters:
 * a list must be filled before its check runs, and the costumes must be checked before the sets
 * that point at them are read. The records live in deques, and the vectors beside them hold
 * pointers into those deques for lookups and callers.
 */
#include "progression/catalogue.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "progression/lookup.h"
#include "progression/record_json.h"

namespace {

using Json = nlohmann::json;

/// A content rule broken while loading; caught in `Catalogue::read`.
struct ContentError {
    eng::LoadFault fault;
};

// The place stays empty here, for faults that concern the file as a whole.
[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw ContentError{{file, "", what}};
}
/// `place` names the record ("weapon \"01\"").
[[noreturn]] void fail(const std::string& file, const std::string& place, const std::string& what) {
    throw ContentError{{file, place, what}};
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}
std::string label(const char* kind, const std::string& id) {
    return std::string(kind) + " " + quoted(id);
}
std::string label(const char* kind, int id) {
    return std::string(kind) + " " + std::to_string(id);
}

// A stream drops trailing zeros, so 12.5 reads as 12.5 in a message where std::to_string would
// give 12.500000.
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Throws when the file cannot be opened or parsed, so callers get a parsed value, but its shape
// (array or object) is still theirs to check.
Json readFile(const std::filesystem::path& folder, const std::string& file) {
    std::ifstream in(folder / file, std::ios::binary);
    if (!in) fail(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off: bad text comes back as a discarded value and
    // is reported as a ContentError, the one type Catalogue::read catches.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) fail(file, "is not valid JSON");
    return j;
}

/// Reads a file holding a JSON array of records into `store`, in order. Each record is
/// named by its id in messages (by its position while the id itself is unreadable).
template <class R>
void readList(const std::filesystem::path& folder, const std::string& file, const char* kind,
              std::deque<R>& store, std::vector<R*>& list) {
    Json j = readFile(folder, file);
    if (!j.is_array()) fail(file, "expected an array of records");
    using Id = decltype(R::id);
    std::set<Id> seen;
    for (size_t i = 0; i < j.size(); ++i) {
        R r;
        std::string name = std::string(kind) + " at index " + std::to_string(i);
        // The id is read ahead of the whole record so that a fault in another field can already
        // name it: the seventh weapon, with id "07", is reported as weapon "07" and not as weapon
        // at index 6.
        if (j[i].is_object() && j[i].contains("id")) {
            Id id{};
            if (record_json::read(j[i]["id"], id).empty()) name = label(kind, id);
        }
        std::string problem = readRecord(r, j[i]);
        if (!problem.empty()) fail(file, name, problem);
        // Must come before the move below, which may leave r.id empty. The set keeps its own copy
        // of the id.
        if (!seen.insert(r.id).second) fail(file, name, "duplicate id");
        store.push_back(std::move(r));
    }
    // A deque keeps its elements in place when it grows at the end, so these pointers stay good; a
    // vector as the store could move its records.
    for (R& r : store) list.push_back(&r);
}

/// Wheel weights must be non-negative and add up to more than zero.
template <class R, class W>
void checkWeights(const std::string& file, const char* kind, const std::vector<R*>& list,
                  const char* field, W weight) {
    // An empty list fails too, since its total stays 0. Negative weights are refused one by one
    // because the sum alone would hide them: 5 and -2 add up to 3.
    double total = 0;
    for (const R* r : list) {
        if (weight(*r) < 0) fail(file, label(kind, r->id), std::string(field) + " is negative");
        total += weight(*r);
    }
    if (total <= 0) fail(file, std::string("the ") + field + " weights add up to 0");
}

// The value's own type is the template parameter, so whole and fractional fields share one check.
// Zero passes.
template <class R>
void checkNotNegative(const std::string& file, const std::string& name, const char* field,
                      R value) {
    if (value < 0) fail(file, name, std::string(field) + " is negative");
}

bool isGiftWeapon(const std::string& id) {
    return std::ranges::find(Catalogue::kGiftWeapons, id) != std::end(Catalogue::kGiftWeapons);
}

// Checks each record first, then what only the whole list can show: usable wheel weights and the
// presence of the required ids. The equipped count runs along with the loop.
void checkWeapons(const std::vector<Weapon*>& list) {
    const std::string file = "weapons.json";
    int equipped = 0;
    for (const Weapon* w : list) {
        const std::string name = label("weapon", w->id);
        if (w->id.empty()) fail(file, name, "empty id");
        // Equal values pass; only a maximum below the base value is refused.
        if (w->maxdamage < w->damage)
            fail(file, name, "maxdamage " + number(w->maxdamage) + " is below damage " +
                           number(w->damage));
        if (w->maxskillDamage < w->skillDamage)
            fail(file, name, "maxskillDamage " + number(w->maxskillDamage) +
                           " is below skillDamage " + number(w->skillDamage));
        checkNotNegative(file, name, "cost", w->cost);
        if (w->weaponPrefab.empty()) fail(file, name, "weaponPrefab is empty");
        if (w->checkTwoHands && w->weaponPrefabClone.empty())
            fail(file, name, "a two-handed weapon needs weaponPrefabClone");
        // A weapon above level 50 is obtained only as a gift or through store videos; a
        // gift that videos could unlock, or a special weapon no video unlocks, is a trap.
        if (isGiftWeapon(w->id)) {
            if (w->levelUnlock <= 50)
                fail(file, name, "a gift weapon needs levelUnlock above 50");
            // A videoUnlock of 0 or 1 is accepted for a gift, because the branch below likewise
            // treats only values above 1 as a video unlock.
            if (w->checkVideoUnlock || w->videoUnlock > 1)
                fail(file, name, "a gift weapon cannot be unlocked by videos");
        } else if (w->levelUnlock > 50 && (!w->checkVideoUnlock || w->videoUnlock <= 1)) {
            fail(file, name,
                 "levelUnlock above 50 is kept for gifts and video weapons "
                 "(checkVideoUnlock and videoUnlock above 1)");
        }
        if (w->checkUse && !w->checkBuy) fail(file, name, "equipped but not owned");
        // The count rises only for equipped weapons, as && stops at a false checkUse. A list with
        // none equipped is accepted.
        if (w->checkUse && ++equipped > 1) fail(file, name, "a second weapon is equipped");
    }
    checkWeights(file, "weapon", list, "RateLucky", [](const Weapon& w) { return w.RateLucky; });
    for (std::string_view id : Catalogue::kRequiredWeapons)
        if (!findWeapon(list, id)) fail(file, label("weapon", std::string(id)) + " is missing");
}

// Follows the same order as the weapon checks, and also asks for a list long enough to hold the
// fallback index.
void checkCotsumes(const std::vector<Cotsume*>& list) {
    const std::string file = "costumes.json";
    int worn = 0;
    for (const Cotsume* c : list) {
        const std::string name = label("costume", c->id);
        if (c->HP <= 0) fail(file, name, "HP must be above 0");
        if (c->maxHPCotsume < c->HP)
            fail(file, name, "maxHPCotsume " + std::to_string(c->maxHPCotsume) +
                           " is below HP " + std::to_string(c->HP));
        checkNotNegative(file, name, "cost", c->cost);
        // Below 50 is sold, above 50 is a gift; 50 would be neither.
        if (c->levelUnlock == 50) fail(file, name, "levelUnlock 50 is neither sold nor a gift");
        if (c->checkUse && !c->checkBuy) fail(file, name, "worn but not owned");
        if (c->checkUse && ++worn > 1) fail(file, name, "a second costume is worn");
    }
    checkWeights(file, "costume", list, "rateLuckySpin",
                 [](const Cotsume& c) { return c.rateLuckySpin; });
    for (int id : Catalogue::kRequiredCotsumes)
        if (!findCotsume(list, id)) fail(file, label("costume", id) + " is missing");
    // The index counts from zero, so 52 needs at least 53 costumes: with exactly 52 the test is 52
    // <= 52 and the load fails. The position decides, not the id, so reordering costumes.json
    // changes which costume is the fallback.
    if (list.size() <= Catalogue::kFallbackCotsumeIndex)
        fail(file, "the enemies' fallback costume at index " +
                       std::to_string(Catalogue::kFallbackCotsumeIndex) + " is missing (" +
                       std::to_string(list.size()) + " costumes)");
}

// An empty list passes the loop but fails afterwards, because power "03" has to exist.
void checkPowers(const std::vector<Power*>& list) {
    const std::string file = "powers.json";
    for (const Power* p : list) {
        const std::string name = label("power", p->id);
        if (p->id.empty()) fail(file, name, "empty id");
        checkNotNegative(file, name, "amount", p->amount);
        checkNotNegative(file, name, "maxAmount", p->maxAmount);
        checkNotNegative(file, name, "cost", p->cost);
    }
    if (!findPower(list, "03")) fail(file, label("power", std::string("03")) + " is missing");
}

// No quest id is required, so an empty list is accepted.
void checkQuests(const std::vector<Quest*>& list) {
    const std::string file = "quests.json";
    for (const Quest* q : list) {
        const std::string name = label("quest", q->id);
        if (q->id.empty()) fail(file, name, "empty id");
        if (q->numberMax < 1) fail(file, name, "numberMax must be at least 1");
        checkNotNegative(file, name, "number", q->number);
        checkNotNegative(file, name, "present", q->present);
    }
}

// The match is exact: the full turn is written 360, and 0 is not taken for it.
bool isCoinSector(int32_t angle) {
    return angle == 360 || angle == 315 || angle == 225 || angle == 135;
}

// Checks while it reads, because the rules tie an entry to its sector and its position. A fault
// leaves the wheel partly filled, which does no harm as Catalogue::read then drops the whole
// catalogue.
void readWheel(const std::filesystem::path& folder, WheelLoot& wheel) {
    const std::string file = "wheel.json";
    Json j = readFile(folder, file);
    if (!j.is_object()) fail(file, "expected an object with dropChange and LootTable");
    // Refusing unknown keys reports a misspelt field under the name the author wrote.
    for (const auto& [key, value] : j.items())
        if (key != "dropChange" && key != "LootTable") fail(file, "unknown field " + quoted(key));
    if (!j.contains("dropChange")) fail(file, "missing field \"dropChange\"");
    if (std::string p = record_json::read(j["dropChange"], wheel.dropChange); !p.empty())
        fail(file, "field \"dropChange\": " + p);
    if (wheel.dropChange < 1 || wheel.dropChange > 100)
        fail(file, "dropChange must be a percentage from 1 to 100");
    if (!j.contains("LootTable") || !j["LootTable"].is_array())
        fail(file, "LootTable must be an array of entries");
    const Json& table = j["LootTable"];
    std::set<int32_t> sectors;
    // Kept in 64 bits so that the sum of many weights does not overflow a 32-bit integer.
    int64_t total = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        DropCurrency e;
        std::string name = "loot entry " + std::to_string(i);
        // The position always names the entry; its own name is added only when it is readable, so
        // an entry without one can still be found.
        if (table[i].is_object() && table[i].contains("name") && table[i]["name"].is_string())
            name += " " + quoted(table[i]["name"].get<std::string>());
        if (std::string p = readRecord(e, table[i]); !p.empty()) fail(file, name, p);
        // An entry off the eight sectors lands where no prize is given and leaves the
        // wheel blocked; coins on a non-coin sector would be paid again by the doubling.
        if (std::ranges::find(kWheelSectors, e.angle) == std::end(kWheelSectors))
            fail(file, name, "angle " + std::to_string(e.angle) + " is not a sector angle");
        if (e.DropRarity < 0) fail(file, name, "DropRarity is negative");
        if (isCoinSector(e.angle) && e.coins <= 0)
            fail(file, name, "an entry on a coin sector must pay coins");
        if (!isCoinSector(e.angle) && e.coins != 0)
            fail(file, name, "only entries on coin sectors pay coins");
        if (i == 0 && !isCoinSector(e.angle))
            fail(file, name,
                 "the first entry's picture shows every coin win, so it must be a coin entry");
        // Several entries may share an angle; the loop after the table asks only that each sector
        // has at least one.
        sectors.insert(e.angle);
        total += e.DropRarity;
        wheel.LootTable.push_back(std::move(e));
    }
    // An empty table ends here, as its sum stays 0.
    if (total <= 0) fail(file, "the DropRarity weights add up to 0");
    for (int32_t a : kWheelSectors)
        if (!sectors.count(a)) fail(file, "no loot entry lands on sector " + std::to_string(a));
}

/// packages.json: an array of { "assetName", "namePackage", "cotsume": [costume ids] }.
/// An empty set would leave the enemies nothing to draw from.
void readPackages(const std::filesystem::path& folder, const std::vector<Cotsume*>& cotsumes,
                  std::deque<Package>& store, std::vector<Package*>& list) {
    const std::string file = "packages.json";
    Json j = readFile(folder, file);
    if (!j.is_array()) fail(file, "expected an array of costume sets");
    std::set<std::string> seen;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& r = j[i];
        std::string name = "package at index " + std::to_string(i);
        if (!r.is_object()) fail(file, name, "is not a JSON object");
        // Until this succeeds, faults name the set by its position.
        if (r.contains("assetName") && r["assetName"].is_string())
            name = label("package", r["assetName"].get<std::string>());
        for (const auto& [key, value] : r.items())
            if (key != "assetName" && key != "namePackage" && key != "cotsume")
                fail(file, name, "unknown field " + quoted(key));
        Package p;
        // Pairs each field name with a pointer to the member it fills, so one body reads and
        // reports both texts.
        for (auto [field, text] :
             {std::pair{"assetName", &p.assetName}, std::pair{"namePackage", &p.namePackage}}) {
            if (!r.contains(field)) fail(file, name, "missing field " + quoted(field));
            if (std::string e = record_json::read(r[field], *text); !e.empty())
                fail(file, name, "field " + quoted(field) + ": " + e);
        }
        if (p.assetName.empty()) fail(file, name, "empty assetName");
        if (!r.contains("cotsume") || !r["cotsume"].is_array())
            fail(file, name, "field \"cotsume\": expected an array of costume ids");
        // Turns ids into pointers at once, so the costume list must be filled already. Order is
        // kept, and an id listed twice stands in the set twice.
        for (const Json& id : r["cotsume"]) {
            int32_t n = 0;
            if (!record_json::read(id, n).empty())
                fail(file, name, "field \"cotsume\": expected an array of costume ids");
            Cotsume* c = findCotsume(cotsumes, n);
            if (!c) fail(file, name, "no costume " + std::to_string(n));
            p.cotsume.push_back(c);
        }
        if (p.cotsume.empty()) fail(file, name, "the set has no costumes");
        // The name is copied into the set before the record is moved into the store.
        if (!seen.insert(p.assetName).second) fail(file, name, "duplicate assetName");
        store.push_back(std::move(p));
    }
    for (Package& p : store) list.push_back(&p);
}

// There is a single record, so a fault names only the file.
void readLevel(const std::filesystem::path& folder, level& lv) {
    const std::string file = "level.json";
    if (std::string p = readRecord(lv, readFile(folder, file)); !p.empty()) fail(file, p);
}

}  // namespace

std::filesystem::path Catalogue::defaultFolder() {
    return std::filesystem::path(RAGBRAWL_CONTENT_DIR) / "catalogue";
}

// Overwrites error either way, so a message from an earlier attempt does not survive a successful
// load.
std::unique_ptr<Catalogue> Catalogue::load(const std::filesystem::path& folder,
                                           std::string& error) {
    eng::Loaded<std::unique_ptr<Catalogue>> c = read(folder);
    error = c ? "" : c.fault().text();
    return c ? std::move(*c) : nullptr;
}

// Builds the catalogue in a local pointer and hands it out only when every step has passed. Only
// ContentError is caught, so other exceptions, such as a failed allocation, travel on to the
// caller.
eng::Loaded<std::unique_ptr<Catalogue>> Catalogue::read(const std::filesystem::path& folder) {
    // Any other .json name in the folder is a fault, so a misspelt file name is reported; files
    // with other extensions are ignored.
    static const std::set<std::string> kFiles = {"weapons.json", "costumes.json", "powers.json",
                                                 "quests.json",  "packages.json", "wheel.json",
                                                 "level.json"};
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Catalogue> c(new Catalogue());
    try {
        std::error_code ec;
        // With an error code, a folder that cannot be opened gives an empty loop instead of an
        // exception, so ec has to be tested after it.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".json" && !kFiles.count(name))
                fail(name, "is not a catalogue file");
        }
        if (ec) fail(folder.string(), "cannot be read");
        readList(folder, "weapons.json", "weapon", c->weapons_, c->weaponList_);
        readList(folder, "costumes.json", "costume", c->cotsumes_, c->cotsumeList_);
        readList(folder, "powers.json", "power", c->powers_, c->powerList_);
        readList(folder, "quests.json", "quest", c->quests_, c->questList_);
        readWheel(folder, *c->wheel_);
        readLevel(folder, *c->level_);
        // Reached only when the six files above have been read, so a malformed level.json is
        // reported ahead of a weapon that breaks a rule.
        checkWeapons(c->weaponList_);
        checkCotsumes(c->cotsumeList_);
        checkPowers(c->powerList_);
        checkQuests(c->questList_);
        // The sets name costumes, so they are read once the costumes are known to be sound.
        readPackages(folder, c->cotsumeList_, c->packages_, c->packageList_);
    } catch (const ContentError& e) {
        // Leaving here destroys the local catalogue with whatever it had loaded.
        return e.fault;
    }
    return c;
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no list.
Weapon* Catalogue::findWeapon(std::string_view id) const {
    return ::findWeapon(weaponList_, id);
}
Cotsume* Catalogue::findCotsume(int id) const {
    return ::findCotsume(cotsumeList_, id);
}
Power* Catalogue::findPower(std::string_view id) const {
    return ::findPower(powerList_, id);
}
Quest* Catalogue::findQuest(std::string_view id) const {
    return ::findQuest(questList_, id);
}

// Loading refuses a repeated assetName, so the first match is the only one.
Package* Catalogue::findPackage(std::string_view assetName) const {
    for (Package* p : packageList_)
        if (p->assetName == assetName) return p;
    return nullptr;
}

// The pointer comes back untyped, so the caller must cast it to the record type that belongs to
// the kind. An unknown kind gives null, just like an unknown id.
void* Catalogue::record(std::string_view kind, std::string_view id) const {
    if (kind == "weapon") return findWeapon(id);
    if (kind == "power") return findPower(id);
    if (kind == "quest") return findQuest(id);
    if (kind == "package") return findPackage(id);
    // There is one level record, so the id serves only to confirm its name.
    if (kind == "level") return id == level_->assetName ? level_.get() : nullptr;
    if (kind == "cotsume") {
        int n = 0;
        // The whole text must be a number: "12" looks for costume 12 and "007" for costume 7,
        // while "12a", " 12" and an empty id give null.
        auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
        if (ec != std::errc() || end != id.data() + id.size()) return nullptr;
        return findCotsume(n);
    }
    return nullptr;
}

// The last line counts loot entries, not sectors, so it can exceed eight.
std::vector<std::string> Catalogue::summary() const {
    return {"weapons: " + std::to_string(weaponList_.size()),
            "costumes: " + std::to_string(cotsumeList_.size()),
            "powers: " + std::to_string(powerList_.size()),
            "quests: " + std::to_string(questList_.size()),
            "costume sets: " + std::to_string(packageList_.size()),
            "wheel loot: " + std::to_string(wheel_->LootTable.size())};
}
