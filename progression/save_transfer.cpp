#include "progression/save_transfer.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include <nlohmann/json.hpp>

#include "progression/save_apply.h"
#include "progression/save_codec.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "progression/setting_controller_ui.h"

namespace fs = std::filesystem;

namespace {

template <class R>
std::string fileName() {
    return std::string(SaveFormat<R>::file).substr(1);  // without the leading "/"
}

// Copies of one kind of catalogue record, so that an export never changes the live ones.
template <class T>
struct Copies {
    std::deque<T> values;
    std::vector<T*> list;
    explicit Copies(const std::vector<T*>& records) {
        for (const T* r : records) {
            if (!r) continue;
            values.push_back(*r);
            list.push_back(&values.back());
        }
    }
};

// The record the data folder holds for R, or nothing; a file that does not load is named.
template <class R>
std::optional<R> current(std::ostream& out) {
    const std::string path = SaveSystem::path<R>();
    if (!eng::files::exists(path)) return std::nullopt;
    eng::Loaded<R> r = readSaveFile<R>(path);
    if (r) return std::move(*r);
    const eng::LoadFault& f = r.fault();
    out << fileName<R>() << " in " << eng::dataFolder() << " does not load ("
        << eng::LoadFault{"", f.place, f.what}.text() << "); exporting the authored values instead\n";
    return std::nullopt;
}

// The preferences' file of the data folder and of a backup.
constexpr const char* kPrefs = eng::Preferences::kFileName;

// What is wrong with a preferences file, as the store reads it (a JSON object of texts and
// 32-bit integers, at most its largest size) and as the game writes it under its own keys
// (its counts are whole numbers, no number is negative, the two once-only flags read
// "true" or "false"); nothing when it would load as it is.
std::optional<eng::LoadFault> prefsFault(const std::vector<uint8_t>& bytes) {
    static constexpr std::string_view kCounts[] = {prefkey::AllCoins,        prefkey::videoStore,
                                                   prefkey::numberVideo,     prefkey::numberVideoTurn,
                                                   prefkey::CountVideo,      prefkey::level};
    if (bytes.size() > eng::Preferences::kMaxFileBytes) return eng::LoadFault{"", "", "too large"};
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!doc.is_object()) return eng::LoadFault{"", "", "not a JSON object"};
    for (const auto& [key, value] : doc.items()) {
        const std::string place = "\"" + key + "\"";
        const bool whole = value.is_number_integer() &&
                           (value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                       : value.get<int64_t>() >= INT32_MIN &&
                                                             value.get<int64_t>() <= INT32_MAX);
        if (!value.is_string() && !whole)
            return eng::LoadFault{"", place, "neither a 32-bit integer nor a text"};
        if ((key == prefkey::rate || key == prefkey::like) && value != "true" && value != "false")
            return eng::LoadFault{"", place, "neither \"true\" nor \"false\""};
        if (std::ranges::find(kCounts, key) != std::end(kCounts) && !whole)
            return eng::LoadFault{"", place, "not a count"};
        if (whole && value.get<int64_t>() < 0) return eng::LoadFault{"", place, "a negative number"};
    }
    return std::nullopt;
}

// The bytes of the data folder's preferences, or an empty store's when there are none or
// they do not load (named).
std::vector<uint8_t> currentPrefs(std::ostream& out) {
    const std::string empty = "{}\n";
    const std::string path = eng::dataFolder() + "/" + kPrefs;
    if (!eng::files::exists(path)) return {empty.begin(), empty.end()};
    std::optional<std::vector<uint8_t>> bytes =
        eng::files::readAll(path, eng::Preferences::kMaxFileBytes + 1);
    std::optional<eng::LoadFault> fault =
        bytes ? prefsFault(*bytes) : eng::LoadFault{"", "", "cannot be read"};
    if (!fault) return std::move(*bytes);
    out << kPrefs << " in " << eng::dataFolder() << " does not load (" << fault->text()
        << "); exporting an empty store instead\n";
    return {empty.begin(), empty.end()};
}

template <class R>
void addEncoded(const std::string& folder, const R& record, bool& encoded,
                std::vector<eng::files::FileContents>& files) {
    std::optional<std::vector<uint8_t>> bytes = encodeSave(record);
    if (!bytes) {
        encoded = false;
        return;
    }
    files.push_back({folder + SaveFormat<R>::file, std::move(*bytes)});
}

}  // namespace

int exportSaves(const fs::path& dir, const Catalogue& catalogue, std::ostream& out,
                size_t levelCount) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        out << "cannot create the folder " << dir.string() << "\n";
        return 1;
    }

    SettingControllerUI defaults;
    SettingData setting(defaults.Sounds, defaults.Vibration, defaults.LeftC);
    if (auto saved = current<SettingData>(out)) setting = *saved;

    StarData star;
    star.Star.assign(levelCount, 0);
    if (auto saved = current<StarData>(out)) {
        // Keep every saved rating, also beyond the level count given.
        if (saved->Star.size() > star.Star.size()) star.Star.resize(saved->Star.size(), 0);
        std::copy(saved->Star.begin(), saved->Star.end(), star.Star.begin());
    }

    Copies<Weapon> weapons(catalogue.weapons());
    if (auto saved = current<WeaponData>(out)) applyWeaponData(*saved, weapons.list);
    Copies<Cotsume> cotsumes(catalogue.cotsumes());
    if (auto saved = current<SkinData>(out)) applySkinData(*saved, cotsumes.list);
    Copies<Quest> quests(catalogue.quests());
    if (auto saved = current<QuestData>(out)) applyQuestData(*saved, quests.list);
    Copies<Power> powers(catalogue.powers());
    if (auto saved = current<PowerData>(out)) applyPowerData(*saved, powers.list);

    // The coins and counters go with the six files, in the same one step.
    const std::string folder = dir.string();
    std::vector<eng::files::FileContents> files;
    bool encoded = true;
    addEncoded(folder, setting, encoded, files);
    addEncoded(folder, star, encoded, files);
    addEncoded(folder, WeaponData(weapons.list), encoded, files);
    addEncoded(folder, SkinData(cotsumes.list), encoded, files);
    addEncoded(folder, QuestData(quests.list), encoded, files);
    addEncoded(folder, PowerData(powers.list), encoded, files);
    files.push_back({folder + "/" + kPrefs, currentPrefs(out)});
    if (!encoded || !eng::files::writeAtomicGroup(files, /*keepCompanions=*/false)) {
        out << "could not write the save files into " << folder << "\n";
        return 1;
    }
    out << "exported 6 save files and " << kPrefs << " to " << folder << "\n";
    return 0;
}

namespace {

constexpr const char* kJournal = "import.journal";
// Every file an import installs: the six save files and the preferences.
const char* const kImported[] = {"Setting.dat", "Star.dat",  "Weapon.dat", "Skin.dat",
                                 "Quest.dat",   "Power.dat", kPrefs};

bool isImported(const std::string& name) {
    return std::ranges::find(kImported, name) != std::end(kImported);
}

// One file of the backup that checked out, staged beside its target until all are ready.
struct Staged {
    std::string name;
    std::string target;
    bool hadPrevious = false;
    std::function<bool(const std::string&)> write;  // writes the checked record to a path
};

template <class R>
void check(const fs::path& dir, std::ostream& out, int& found, int& invalid,
           std::vector<Staged>& staged) {
    const fs::path source = dir / fileName<R>();
    if (!eng::files::exists(source.string())) return;
    ++found;
    eng::Loaded<R> record = readSaveFile<R>(source.string());
    eng::Loaded<> values = record ? checkSaveValues(*record) : eng::Loaded<>();
    if (!record || !values) {
        const eng::LoadFault& f = record ? values.fault() : record.fault();
        out << fileName<R>() << " does not load ("
            << eng::LoadFault{"", f.place, f.what}.text() << "); skipped\n";
        ++invalid;
        return;
    }
    Staged s;
    s.name = fileName<R>();
    s.target = SaveSystem::path<R>();
    s.hadPrevious = eng::files::exists(s.target);
    // Written as this game writes it, so the installed file is exactly what loads here.
    s.write = [r = std::move(*record)](const std::string& path) { return writeSaveFile(path, r); };
    staged.push_back(std::move(s));
}

// The backup's preferences, checked as the store and the game read them and installed as
// they are.
void checkPrefs(const fs::path& dir, std::ostream& out, int& found, int& invalid,
                std::vector<Staged>& staged) {
    const fs::path source = dir / kPrefs;
    if (!eng::files::exists(source.string())) return;
    ++found;
    std::optional<std::vector<uint8_t>> bytes =
        eng::files::readAll(source.string(), eng::Preferences::kMaxFileBytes + 1);
    std::optional<eng::LoadFault> fault =
        bytes ? prefsFault(*bytes) : eng::LoadFault{"", "", "cannot be read"};
    if (fault) {
        out << kPrefs << " does not load (" << fault->text() << "); skipped\n";
        ++invalid;
        return;
    }
    Staged s;
    s.name = kPrefs;
    s.target = eng::dataFolder() + "/" + kPrefs;
    s.hadPrevious = eng::files::exists(s.target);
    s.write = [b = std::move(*bytes)](const std::string& path) { return eng::files::writeAtomic(path, b); };
    staged.push_back(std::move(s));
}

// The journal: "install" or "rollback", then one line per file: its name and 1 when it
// replaced a file (whose copy is `<file>.previous`), 0 when there was none.
struct Journal {
    bool rollback = false;
    std::vector<std::pair<std::string, bool>> files;
};

std::string journalText(const Journal& j) {
    std::string text = j.rollback ? "rollback\n" : "install\n";
    for (const auto& [name, had] : j.files) text += name + (had ? " 1\n" : " 0\n");
    return text;
}

// Only names of the files an import installs are taken from the journal: it never points elsewhere.
std::optional<Journal> readJournal(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = eng::files::readAll(path, 4096);
    if (!bytes) return std::nullopt;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    Journal j;
    std::string mode;
    if (!std::getline(in, mode) || (mode != "install" && mode != "rollback")) return std::nullopt;
    j.rollback = mode == "rollback";
    for (std::string name, had; in >> name >> had;) {
        if (!isImported(name) || (had != "0" && had != "1")) return std::nullopt;
        j.files.emplace_back(name, had == "1");
    }
    return j;
}

// Puts each file of the journal back as it was before the import.
void rollBack(const std::string& folder, const Journal& j) {
    for (const auto& [name, had] : j.files) {
        const std::string target = folder + "/" + name;
        if (had) {
            const std::string copy = target + ".previous";
            if (eng::files::exists(copy)) ::rename(copy.c_str(), target.c_str());
        } else {
            ::unlink(target.c_str());
        }
    }
}

// Renames every staged file of the journal still waiting into place.
bool rollForward(const std::string& folder, const Journal& j) {
    bool ok = true;
    for (const auto& [name, had] : j.files) {
        const std::string target = folder + "/" + name, staged = target + ".import";
        if (eng::files::exists(staged)) ok = ::rename(staged.c_str(), target.c_str()) == 0 && ok;
    }
    return ok;
}

// Drops the staged files, the copies and the journal, in that order: while the journal
// is there, the copies may still be needed.
void clearImport(const std::string& folder) {
    // The copies go for good before the journal that names them; a removal that removed
    // nothing needs no sync (every start comes here, mostly to find nothing).
    bool removed = false;
    for (const char* name : kImported) {
        removed |= ::unlink((folder + "/" + name + ".import").c_str()) == 0;
        removed |= ::unlink((folder + "/" + name + ".previous").c_str()) == 0;
    }
    if (removed) eng::files::syncFolder(folder);
    if (::unlink((folder + "/" + kJournal).c_str()) == 0) eng::files::syncFolder(folder);
}

// The temporary files an atomic write leaves when it is killed: "<name>.tmp.XXXXXX".
bool isLeftoverTemporary(const std::string& file) {
    const size_t at = file.rfind(".tmp.");
    if (at == std::string::npos || file.size() != at + 5 + 6) return false;
    std::string base = file.substr(0, at);
    for (const char* suffix : {".import", ".previous"})
        if (base.ends_with(suffix)) base.resize(base.size() - std::strlen(suffix));
    return isImported(base) || base == kJournal;
}

}  // namespace

void finishInterruptedImport(const std::string& folder) {
    const std::string journal = folder + "/" + kJournal;
    if (eng::files::exists(journal)) {
        std::optional<Journal> j = readJournal(journal);
        if (j && !j->rollback && rollForward(folder, *j)) {
            eng::files::syncFolder(folder);
            eng::log::info("Completed an interrupted import of " + std::to_string(j->files.size()) +
                           " save files in " + folder);
        } else {
            // A roll-back that was under way, or a journal that cannot be read (then only
            // the copies it kept tell what to put back).
            Journal back = j.value_or(Journal{});
            if (!j)
                for (const char* name : kImported)
                    if (eng::files::exists(folder + "/" + name + ".previous"))
                        back.files.emplace_back(name, true);
            rollBack(folder, back);
            eng::files::syncFolder(folder);
            eng::log::error("Undid an interrupted import in " + folder);
        }
    }
    clearImport(folder);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (isLeftoverTemporary(e.path().filename().string())) fs::remove(e.path(), ec);
}

int importSaves(const fs::path& dir, std::ostream& out, const std::function<void()>& afterStep) {
    auto step = [&] {
        if (afterStep) afterStep();
    };
    const std::string folder = eng::dataFolder();
    finishInterruptedImport(folder);
    int found = 0, invalid = 0;
    std::vector<Staged> staged;
    check<SettingData>(dir, out, found, invalid, staged);
    check<StarData>(dir, out, found, invalid, staged);
    check<WeaponData>(dir, out, found, invalid, staged);
    check<SkinData>(dir, out, found, invalid, staged);
    check<QuestData>(dir, out, found, invalid, staged);
    check<PowerData>(dir, out, found, invalid, staged);
    checkPrefs(dir, out, found, invalid, staged);
    if (found == 0) {
        out << "no save files in " << dir.string() << "\n";
        return 1;
    }

    // Stage every file and keep a copy of each file it replaces: a full disk shows here,
    // before anything is replaced.
    Journal journal;
    for (const Staged& s : staged) {
        bool ok = s.write(s.target + ".import");
        step();
        if (ok && s.hadPrevious) {
            std::optional<std::vector<uint8_t>> previous = eng::files::readAll(s.target);
            ok = previous && eng::files::writeAtomic(s.target + ".previous", *previous);
            step();
        }
        if (!ok) {
            out << "could not stage " << s.name << "; nothing was installed\n";
            clearImport(folder);
            return 1;
        }
        journal.files.emplace_back(s.name, s.hadPrevious);
    }
    if (!eng::files::writeAtomic(folder + "/" + kJournal, journalText(journal))) {
        out << "could not record the import in " << folder << "; nothing was installed\n";
        clearImport(folder);
        return 1;
    }
    step();
    for (const Staged& s : staged) {
        if (::rename((s.target + ".import").c_str(), s.target.c_str()) == 0) {
            step();
            continue;
        }
        out << "could not install " << s.name << "; the previous files were put back\n";
        journal.rollback = true;
        eng::files::writeAtomic(folder + "/" + kJournal, journalText(journal));
        step();
        rollBack(folder, journal);
        eng::files::syncFolder(folder);
        clearImport(folder);
        return 1;
    }
    // Only report the files installed once their renames are on the disk.
    if (!eng::files::syncFolder(folder)) {
        out << "could not make the installed files durable in " << folder << "\n";
        return 1;
    }
    clearImport(folder);
    step();
    for (const Staged& s : staged) out << "installed " << s.name << "\n";
    return invalid == 0 ? 0 : 1;
}
