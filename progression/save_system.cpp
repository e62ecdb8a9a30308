#include "progression/save_system.h"

#include <sys/stat.h>

#include <map>
#include <set>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "progression/save_apply.h"
#include "progression/save_codec.h"
#include "progression/save_transfer.h"

namespace {
// Save files hold one element per catalogue record; anything near this size is not one.
constexpr size_t kMaxSaveBytes = size_t{4} << 20;

// The bytes of `record` for the file at `path`; nothing, with an error line, when the
// record cannot be encoded.
template <class R>
std::optional<std::vector<uint8_t>> encodeFor(const std::string& path, const R& record) {
    std::optional<std::vector<uint8_t>> bytes = encodeSave(record);
    if (!bytes) eng::log::error("Could not write " + path + ": the record cannot be encoded");
    return bytes;
}

// What this run last wrote to a save file, and the file as it stood right after (a rename
// gives every write its own inode). A save of the same bytes to a file nobody has replaced
// or changed since is already on the disk, so it writes nothing: the referee saves the
// quests in every frame once a battle is decided, and each write is two syncs.
struct LastWrite {
    std::vector<uint8_t> bytes;
    struct stat file {};
};

std::map<std::string, LastWrite>& lastWrites() {
    static std::map<std::string, LastWrite> writes;
    return writes;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool alreadyOnDisk(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto it = lastWrites().find(path);
    if (it == lastWrites().end() || it->second.bytes != bytes) return false;
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && sameFile(now, it->second.file);
}

void rememberWrite(const std::string& path, std::vector<uint8_t> bytes) {
    LastWrite w{std::move(bytes)};
    if (::stat(path.c_str(), &w.file) == 0) lastWrites()[path] = std::move(w);
    else lastWrites().erase(path);
}

// The record whose bytes `lastWrites` holds for a file: a save of an equal record finds
// them there without encoding it again (encoding the quests is most of what such a save
// costs, and the referee asks for one every frame).
template <class R>
std::map<std::string, R>& lastRecords() {
    static std::map<std::string, R> records;
    return records;
}

template <class R>
bool sameRecordOnDisk(const std::string& path, const R& record) {
    const auto it = lastRecords<R>().find(path);
    if (it == lastRecords<R>().end() || !(it->second == record)) return false;
    const auto written = lastWrites().find(path);
    if (written == lastWrites().end()) return false;
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 && sameFile(now, written->second.file);
}

template <class R>
void rememberRecord(const std::string& path, const R& record) {
    if (lastWrites().count(path)) lastRecords<R>().insert_or_assign(path, record);
    else lastRecords<R>().erase(path);
}

std::vector<std::string>& damaged() {
    static std::vector<std::string> files;
    return files;
}

// The level select copies ratings as they are: one no level can have reads as none yet.
void leaveOutUnusable(StarData& r) {
    for (int32_t& s : r.Star)
        if (!usableRating(s)) s = 0;
}
// The other records' screens leave their unusable values out as they apply them.
template <class R>
void leaveOutUnusable(R&) {}

// The first look at a data folder in a run settles an interrupted import there, once.
void settle(const std::string& folder) {
    static std::set<std::string> settled;
    if (settled.insert(folder).second) finishInterruptedImport(folder);
}

}  // namespace

template <class R>
eng::Loaded<R> readSaveFile(const std::string& path) {
    if (!eng::files::exists(path)) return eng::LoadFault{path, "", "no such file"};
    std::optional<std::vector<uint8_t>> bytes = eng::files::readAll(path, kMaxSaveBytes);
    if (!bytes) return eng::LoadFault{path, "", "cannot be read"};
    eng::Loaded<R> record = decodeSave<R>(*bytes);
    if (!record) return eng::LoadFault{path, record.fault().place, record.fault().what};
    return record;
}

template <class R>
bool writeSaveFile(const std::string& path, const R& record) {
    std::optional<std::vector<uint8_t>> bytes = encodeFor(path, record);
    return bytes && eng::files::writeAtomic(path, *bytes);
}

template <class R>
std::string SaveSystem::path() {
    const std::string folder = eng::dataFolder();
    settle(folder);
    return folder + SaveFormat<R>::file;
}

template <class R>
bool SaveSystem::exists() {
    return eng::files::exists(path<R>());
}

template <class R>
bool SaveSystem::save(const R& record) {
    // A record this run saved before, unchanged, is found by the file's own look alone:
    // the folder needs none (the referee saves the quests in every frame once a battle is
    // decided). A write looks at the folder and makes it again if it went.
    if (sameRecordOnDisk(eng::knownDataFolder() + SaveFormat<R>::file, record)) return true;
    const std::string file = path<R>();
    std::optional<std::vector<uint8_t>> bytes = encodeFor(file, record);
    if (!bytes) return false;
    if (alreadyOnDisk(file, *bytes)) {
        rememberRecord(file, record);
        return true;
    }
    lastRecords<R>().erase(file);
    if (!eng::files::writeAtomic(file, *bytes)) return false;
    rememberWrite(file, std::move(*bytes));
    rememberRecord(file, record);
    return true;
}

template <class R>
std::optional<R> SaveSystem::load() {
    const std::string file = path<R>();
    if (!eng::files::exists(file)) {
        eng::log::error("Save File Not Found in " + file);
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = eng::files::readAll(file, kMaxSaveBytes);
    if (!bytes) return std::nullopt;  // an unreadable file is not known to be damaged: keep it
    eng::Loaded<R> record = decodeSave<R>(*bytes);
    if (!record) {
        // Keep the player's file for recovery by hand, out of the way of the next load.
        setAside(file, "does not load (" + record.fault().text() + ")");
        return std::nullopt;
    }
    if (const std::string bad = firstLeftOut(*record); !bad.empty()) {
        eng::log::error("Save file " + file + " holds a value the game cannot use (" + bad +
                        "); such values are left out");
        damaged().push_back(file);
        leaveOutUnusable(*record);
    }
    return std::move(*record);
}

bool SaveSystem::setAside(const std::string& file, const std::string& why) {
    const bool moved = eng::files::moveAside(file);
    eng::log::error("Save file " + file + " " + why +
                    (moved ? "; moved aside as " + file + ".corrupt" : ""));
    damaged().push_back(file);
    return moved;
}

const std::vector<std::string>& SaveSystem::damagedFiles() {
    return damaged();
}

bool writeSaveFiles(const std::string& folder, const SettingData& setting, const StarData& star,
                    const WeaponData& weapon, const SkinData& skin, const QuestData& quest,
                    const PowerData& pow, bool keepCompanions) {
    std::vector<eng::files::FileContents> files;
    bool encoded = true;
    auto add = [&](const auto& record) {
        using R = std::decay_t<decltype(record)>;
        const std::string path = folder + SaveFormat<R>::file;
        std::optional<std::vector<uint8_t>> bytes = encodeFor(path, record);
        if (!bytes) {
            encoded = false;
            return;
        }
        files.push_back({path, std::move(*bytes)});
    };
    add(setting);
    add(star);
    add(weapon);
    add(skin);
    add(quest);
    add(pow);
    return encoded && eng::files::writeAtomicGroup(files, keepCompanions);
}

bool SaveSystem::SaveAll(const SettingData& setting, const StarData& star, const WeaponData& weapon,
                         const SkinData& skin, const QuestData& quest, const PowerData& pow) {
    return writeSaveFiles(eng::dataFolder(), setting, star, weapon, skin, quest, pow,
                          /*keepCompanions=*/true);
}

bool SaveSystem::SaveSetting(const SettingData& setting) {
    return save(setting);
}
bool SaveSystem::SaveStar(const StarData& star) {
    return save(star);
}
bool SaveSystem::SaveWeapon(const WeaponData& weapon) {
    return save(weapon);
}
bool SaveSystem::SaveSkin(const SkinData& skin) {
    return save(skin);
}
bool SaveSystem::SaveQuest(const QuestData& quest) {
    return save(quest);
}
bool SaveSystem::SavePower(const PowerData& pow) {
    return save(pow);
}

std::optional<SettingData> SaveSystem::LoadSetting() {
    return load<SettingData>();
}
std::optional<StarData> SaveSystem::loadStar() {
    return load<StarData>();
}
std::optional<WeaponData> SaveSystem::LoadWeapon() {
    return load<WeaponData>();
}
std::optional<SkinData> SaveSystem::LoadSkin() {
    return load<SkinData>();
}
std::optional<QuestData> SaveSystem::LoadQuest() {
    return load<QuestData>();
}
std::optional<PowerData> SaveSystem::LoadPower() {
    return load<PowerData>();
}

#define RAGBRAWL_SAVE_INSTANCES(Record)                                                    \
    template std::string SaveSystem::path<Record>();                                       \
    template bool SaveSystem::exists<Record>();                                            \
    template bool SaveSystem::save<Record>(const Record&);                                 \
    template std::optional<Record> SaveSystem::load<Record>();                             \
    template eng::Loaded<Record> readSaveFile<Record>(const std::string&);                 \
    template bool writeSaveFile<Record>(const std::string&, const Record&);
RAGBRAWL_SAVE_INSTANCES(SettingData)
RAGBRAWL_SAVE_INSTANCES(StarData)
RAGBRAWL_SAVE_INSTANCES(WeaponData)
RAGBRAWL_SAVE_INSTANCES(SkinData)
RAGBRAWL_SAVE_INSTANCES(QuestData)
RAGBRAWL_SAVE_INSTANCES(PowerData)
#undef RAGBRAWL_SAVE_INSTANCES
