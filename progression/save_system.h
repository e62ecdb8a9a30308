#pragma once
/// Saving and loading the six save files in the data folder. A save writes a save record,
/// which the owning screen builds from its catalogue records; a load reads the file back
/// into a save record. Applying a loaded record to the catalogue is the screen's job.
///
/// A save replaces the file atomically: a crash or a full disk in the middle of it leaves
/// the previous file whole. A file that exists but does not load is logged and moved aside
/// as `<file>.corrupt`, so that it can be recovered by hand and is not read again. A file
/// that loads but holds values no run could use (see progression/save_apply.h) is logged
/// and kept: those values are left out when it is applied, and the rest is used. Both
/// kinds are noted in `damagedFiles`, so that the start can tell the player.
///
/// The first time a run touches a data folder, an import that a crash interrupted there is
/// completed or undone (see `finishInterruptedImport`) before any file is read.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/loaded.h"
#include "progression/save_data.h"

class SaveSystem {
  public:
    SaveSystem() = delete;

    /// Each save returns false (logged) when the file could not be written; the previous
    /// file is then kept as it was.
    static bool SaveSetting(const SettingData& setting);
    static bool SaveStar(const StarData& star);
    static bool SaveWeapon(const WeaponData& weapon);
    static bool SaveSkin(const SkinData& skin);
    static bool SaveQuest(const QuestData& quest);
    static bool SavePower(const PowerData& pow);

    /// Writes all six files as one step (eng::files::writeAtomicGroup): either every file is
    /// replaced or, when one cannot be written, none is. False (logged) on failure.
    static bool SaveAll(const SettingData& setting, const StarData& star, const WeaponData& weapon,
                        const SkinData& skin, const QuestData& quest, const PowerData& pow);
    /// The same from the six screens (defined with their glue, modes/menus/save_screens.cpp).
    static bool SaveAll(const SettingControllerUI& setting, const StarController& star,
                        const WeaponStoreUI& weapon, const SkinUI& skin,
                        const QuestControllerUI& quest, const PowerUI& pow);

    /// Each load gives nothing when the file is missing (logging "Save File Not Found in "
    /// and the path) or does not load as its record (logged, moved aside). Star ratings
    /// outside 0 to 3 load as 0.
    static std::optional<SettingData> LoadSetting();
    static std::optional<StarData> loadStar();
    static std::optional<WeaponData> LoadWeapon();
    static std::optional<SkinData> LoadSkin();
    static std::optional<QuestData> LoadQuest();
    static std::optional<PowerData> LoadPower();

    /// Moves a damaged save file aside as `<file>.corrupt`, logging `why`, and notes it in
    /// `damagedFiles`; false when it could not be moved (logged).
    static bool setAside(const std::string& file, const std::string& why);
    /// The save files found damaged in this run, in the order they were found, by path;
    /// a file found twice is named twice.
    static const std::vector<std::string>& damagedFiles();

    /// The file of record type R in the data folder, e.g. "<data folder>/Weapon.dat".
    template <class R>
    static std::string path();
    /// True when the file of record type R exists in the data folder.
    template <class R>
    static bool exists();
    template <class R>
    static bool save(const R& record);
    template <class R>
    static std::optional<R> load();
};

/// Reads the record that the file at `path` holds, without logging or moving anything: the
/// fault names the file and, for a file that does not decode, the byte or member.
template <class R>
eng::Loaded<R> readSaveFile(const std::string& path);

/// Writes `record` to `path` atomically; false (logged) on failure.
template <class R>
bool writeSaveFile(const std::string& path, const R& record);

/// Writes the six records into `folder` (their usual file names) as one step; false
/// (logged) when any could not be written, and then none was replaced. `keepCompanions`
/// keeps each file's reusable `.tmp` companion for the next write (see writeAtomicGroup).
bool writeSaveFiles(const std::string& folder, const SettingData& setting, const StarData& star,
                    const WeaponData& weapon, const SkinData& skin, const QuestData& quest,
                    const PowerData& pow, bool keepCompanions);
