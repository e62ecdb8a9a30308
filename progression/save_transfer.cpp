#include "progression/save_transfer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "progression/save_apply.h"
#include "progression/save_codec.h"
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
    std::string why;
    std::optional<R> r = readSaveFile<R>(path, why);
    if (!r)
        out << fileName<R>() << " in " << eng::dataFolder() << " does not load (" << why
            << "); exporting the authored values instead\n";
    return r;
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
    SettingData setting(defaults);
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

    if (!writeSaveFiles(dir.string(), setting, star, WeaponData(weapons.list),
                        SkinData(cotsumes.list), QuestData(quests.list), PowerData(powers.list),
                        /*keepCompanions=*/false)) {
        out << "could not write the save files into " << dir.string() << "\n";
        return 1;
    }
    out << "exported 6 save files to " << dir.string() << "\n";
    return 0;
}

namespace {

// One file of the backup that checked out, staged beside its target until all are ready.
struct Staged {
    std::string name;
    std::string target;
    std::string staging;
    std::optional<std::vector<uint8_t>> previous;   // the file it replaces, for putting back
    std::function<bool(const std::string&)> write;  // writes the checked record to a path
};

template <class R>
void check(const fs::path& dir, std::ostream& out, int& found, int& invalid,
           std::vector<Staged>& staged) {
    const fs::path source = dir / fileName<R>();
    if (!eng::files::exists(source.string())) return;
    ++found;
    std::string why;
    std::optional<R> record = readSaveFile<R>(source.string(), why);
    if (!record) {
        out << fileName<R>() << " does not load (" << why << "); skipped\n";
        ++invalid;
        return;
    }
    Staged s;
    s.name = fileName<R>();
    s.target = SaveSystem::path<R>();
    s.staging = s.target + ".import";
    // Written as this game writes it, so the installed file is exactly what loads here.
    s.write = [r = std::move(*record)](const std::string& path) { return writeSaveFile(path, r); };
    staged.push_back(std::move(s));
}

void removeStaging(const std::vector<Staged>& staged) {
    for (const Staged& s : staged) ::unlink(s.staging.c_str());
}

}  // namespace

int importSaves(const fs::path& dir, std::ostream& out) {
    int found = 0, invalid = 0;
    std::vector<Staged> staged;
    check<SettingData>(dir, out, found, invalid, staged);
    check<StarData>(dir, out, found, invalid, staged);
    check<WeaponData>(dir, out, found, invalid, staged);
    check<SkinData>(dir, out, found, invalid, staged);
    check<QuestData>(dir, out, found, invalid, staged);
    check<PowerData>(dir, out, found, invalid, staged);
    if (found == 0) {
        out << "no save files in " << dir.string() << "\n";
        return 1;
    }

    // Stage every file first: a full disk shows here, before anything is replaced.
    for (const Staged& s : staged) {
        if (!s.write(s.staging)) {
            out << "could not stage " << s.name << "; nothing was installed\n";
            removeStaging(staged);
            return 1;
        }
    }
    for (Staged& s : staged) {
        if (eng::files::exists(s.target)) {
            s.previous = eng::files::readAll(s.target);
            if (!s.previous) {
                out << "could not keep a copy of " << s.target << "; nothing was installed\n";
                removeStaging(staged);
                return 1;
            }
        }
    }
    for (size_t i = 0; i < staged.size(); ++i) {
        if (::rename(staged[i].staging.c_str(), staged[i].target.c_str()) == 0) continue;
        out << "could not install " << staged[i].name << "; the previous files were put back\n";
        for (size_t j = 0; j < i; ++j) {
            const Staged& s = staged[j];
            if (s.previous)
                eng::files::writeAtomic(s.target, *s.previous);
            else
                ::unlink(s.target.c_str());
        }
        removeStaging(staged);
        return 1;
    }
    // Only report the files installed once their renames are on the disk.
    if (!eng::files::syncFolder(eng::dataFolder())) {
        out << "could not make the installed files durable in " << eng::dataFolder() << "\n";
        return 1;
    }
    for (const Staged& s : staged) out << "installed " << s.name << "\n";
    return invalid == 0 ? 0 : 1;
}
