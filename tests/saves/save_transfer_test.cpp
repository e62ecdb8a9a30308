// Exporting the current progress to a folder and importing a folder of save files.

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "progression/catalogue.h"
#include "progression/save_transfer.h"
#include "save_fixture.h"

using namespace saves_test;

namespace {

/// Writes `text` as a backup's file.
std::function<bool(const std::string&)> prefsText(std::string text) {
    // The returned writer holds its own copy of the text, so a table of cases can keep it and call
    // it later with a path that is only known then.
    return [text](const std::string& p) { return eng::files::writeAtomic(p, std::string_view(text)); };
}

// Gives each test two temporary folders: `data` is the live data folder that SaveSystem and
// Preferences work on, and `backup` is the one exported to or imported from. Tests that need
// another live folder call setDataFolder again themselves.
class SaveTransfer : public ::testing::Test {
  protected:
    // The catalogue is loaded anew for each test, so changes to its records cannot reach the next
    // one. A failed ASSERT here makes gtest skip the test body, which relies on `catalogue` being
    // set.
    void SetUp() override {
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        ASSERT_TRUE(catalogue) << error;
        ASSERT_TRUE(eng::setDataFolder(data.path()));
    }
    // The data folder is a process-wide setting. This also undoes the switch made by tests that
    // select a folder of their own.
    void TearDown() override { eng::resetDataFolder(); }

    // Reads the file of R straight from the given folder rather than through SaveSystem, so it
    // works on a backup without making it the live folder. A file that does not load gives
    // nullopt, which compares unequal to any expected value.
    template <class R>
    std::optional<R> readIn(const TempFolder& folder) {
        eng::Loaded<R> r = readSaveFile<R>(folder.path() + SaveFormat<R>::file);
        return r ? std::optional<R>(std::move(*r)) : std::nullopt;
    }
    // A failed ASSERT leaves only this helper; the calling test records the failure and goes on.
    static void writeText(const std::string& path, const std::string& text) {
        ASSERT_TRUE(eng::files::writeAtomic(path, std::string_view(text)));
    }
    static std::string textOf(const std::string& path) {
        const std::vector<uint8_t> b = bytesOf(path);
        return std::string(b.begin(), b.end());
    }
    // Lists every entry, folders included, by name alone. directory_iterator promises no order,
    // hence the sort; it compares bytes, so the capitalised .dat names come before "prefs.json" in
    // the expected lists.
    std::vector<std::string> filesIn(const TempFolder& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder data, backup;
    std::unique_ptr<Catalogue> catalogue;
    // Collects the report of each export or import in a test. It is not cleared in between, so
    // tests that check a report per case use a stream of their own.
    std::ostringstream out;
};

TEST_F(SaveTransfer, AFirstRunExportsTheAuthoredValuesAndLeavesTheDataFolderAlone) {
    ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0) << out.str();
    // Six save files and the preferences are written even though the data folder holds none of
    // them. Listing the whole folder also proves that no temporary file stays behind.
    EXPECT_EQ(filesIn(backup),
              (std::vector<std::string>{"Power.dat", "Quest.dat", "Setting.dat", "Skin.dat",
                                        "Star.dat", "Weapon.dat", "prefs.json"}));
    EXPECT_TRUE(filesIn(data).empty());
    EXPECT_EQ(textOf(backup / "prefs.json"), "{}\n") << "an empty store";
    // With nothing saved, each expected value is built from the catalogue's live records, which
    // still hold the authored values at this point.
    EXPECT_EQ(readIn<WeaponData>(backup), WeaponData(catalogue->weapons()));
    EXPECT_EQ(readIn<SkinData>(backup), SkinData(catalogue->cotsumes()));
    EXPECT_EQ(readIn<QuestData>(backup), QuestData(catalogue->quests()));
    EXPECT_EQ(readIn<PowerData>(backup), PowerData(catalogue->powers()));
    // Without a star file the export still writes one entry for each adventure level, all zero.
    EXPECT_EQ(readIn<StarData>(backup)->Star, std::vector<int32_t>(kAdventureLevelCount, 0));
    // The expected settings come from a default-constructed settings screen, so its defaults and
    // those of the export have to agree.
    SettingControllerUI defaults;
    EXPECT_EQ(readIn<SettingData>(backup),
              SettingData(defaults.Sounds, defaults.Vibration, defaults.LeftC));
}

TEST_F(SaveTransfer, ExportCarriesSavedProgressAndNamesAFileThatDoesNotLoad) {
    Weapon* first = catalogue->weapons()[0];
    const Weapon authored = *first;
    WeaponData saved;
    // The bought flag is inverted and the damage raised by 3, so a row taken from the authored
    // record instead of the file cannot pass the comparison below.
    saved.W = {{first->id, !first->checkBuy, true, first->damage + 3, first->skillDamage}};
    StarData stars;
    // Deliberately shorter than the level count: the export has to fill the list up, so {3, 2}
    // becomes {3, 2, 0, ...}.
    stars.Star = {3, 2};
    ASSERT_TRUE(SaveSystem::save(saved) && SaveSystem::save(stars));
    // Plain text under a save file's name, so this one file fails to load while the weapon and
    // star files beside it are good.
    ASSERT_TRUE(eng::files::writeAtomic(data / "Skin.dat", std::string_view("not a save")));

    {
        eng::log::LogCapture quiet;
        // A damaged file does not fail the export: the result is still 0, and only the report
        // tells the player about it.
        ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0);
    }
    EXPECT_NE(out.str().find("Skin.dat"), std::string::npos) << out.str();
    // The export has to combine the saved values with the authored ones without writing through to
    // the catalogue, which a running game would be using. `authored` is a copy taken before the
    // export.
    EXPECT_EQ(first->checkBuy, authored.checkBuy) << "the live records were changed";
    EXPECT_EQ(first->damage, authored.damage) << "the live records were changed";
    std::optional<WeaponData> w = readIn<WeaponData>(backup);
    ASSERT_TRUE(w);
    // The saved file held a single weapon. The exported one holds the whole catalogue, with the
    // saved row in its place and authored rows for the rest.
    EXPECT_EQ(w->W.size(), catalogue->weapons().size());
    EXPECT_EQ(w->W[0], saved.W[0]);
    // The costume file could not be read, so its authored values are exported instead.
    EXPECT_EQ(readIn<SkinData>(backup), SkinData(catalogue->cotsumes()));
    std::vector<int32_t> expectedStars(kAdventureLevelCount, 0);
    expectedStars[0] = 3;
    expectedStars[1] = 2;
    EXPECT_EQ(readIn<StarData>(backup)->Star, expectedStars);
    // The damaged file has to survive byte for byte, since the export may only read the data
    // folder.
    const std::string damaged = "not a save";
    EXPECT_EQ(bytesOf(data / "Skin.dat"), std::vector<uint8_t>(damaged.begin(), damaged.end()))
        << "export changed a file of the player's";
}

TEST_F(SaveTransfer, ExportCarriesThePreferencesOrAnEmptyStoreInsteadOfDamagedOnes) {
    const struct {
        const char* prefs;     // the data folder's prefs.json; nullptr for none
        const char* exported;  // what the backup's holds
        bool named;            // the export says the file does not load
    } cases[] = {
        {nullptr, "{}\n", false},
        {"{\n\t\"AllCoins\": 1234,\n\t\"rate\": \"true\"\n}\n",
         "{\n\t\"AllCoins\": 1234,\n\t\"rate\": \"true\"\n}\n", false},
        {"{\"AllCoins\": ", "{}\n", true},
    };
    // Each case gets its own source and target folder and its own report, so that neither files
    // nor messages of one case can satisfy the checks of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefs ? c.prefs : "none");
        TempFolder folder, to;
        ASSERT_TRUE(eng::setDataFolder(folder.path()));
        if (c.prefs) writeText(folder / "prefs.json", c.prefs);
        std::ostringstream said;
        ASSERT_EQ(exportSaves(to.path(), *catalogue, said), 0) << said.str();
        // The text is compared exactly: good preferences keep their key order, tabs and final
        // newline, and missing or damaged ones become the empty store.
        EXPECT_EQ(textOf(to / "prefs.json"), c.exported);
        // Checked in both directions: a damaged file has to be named, and a missing or good one
        // must not be reported.
        EXPECT_EQ(said.str().find("prefs.json in") != std::string::npos, c.named) << said.str();
        if (c.prefs) {
            EXPECT_EQ(textOf(folder / "prefs.json"), c.prefs) << "export changed it";
        }
    }
}

TEST_F(SaveTransfer, ImportInstallsTheValidFilesAndNamesTheOthers) {
    PowerData mine;
    // The player has 1 of power 03 and the import brings 40, so the later comparison shows that
    // the file was replaced and the counts were not added up.
    mine.P = {{"03", 1}};
    QuestData myQuests;
    myQuests.Q = {{"q", 1, 0, false, false}};
    ASSERT_TRUE(SaveSystem::save(mine) && SaveSystem::save(myQuests));
    // Kept as raw bytes, so the check below notices even a rewrite with equal values.
    const std::vector<uint8_t> questsBefore = bytesOf(data / "Quest.dat");

    PowerData theirs;
    theirs.P = {{"03", 40}, {"04", 2}};
    SettingData setting;
    setting.leftC = true;
    ASSERT_TRUE(writeSaveFile(backup / "Power.dat", theirs));
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", setting));
    // The length is given because the text starts with a zero byte; a string_view made from the
    // literal alone would stop there and be empty.
    ASSERT_TRUE(eng::files::writeAtomic(backup / "Quest.dat", std::string_view("\x00\x01", 2)));
    ASSERT_TRUE(writeSaveFile(backup / "Star.dat", theirs));  // another root class
    writeText(backup / "prefs.json", "{\"AllCoins\": 900}");

    {
        eng::log::LogCapture quiet;
        // The result is 1 as soon as one file is refused, although the power, setting and
        // preference files are installed all the same.
        EXPECT_EQ(importSaves(backup.path(), out), 1);
    }
    EXPECT_NE(out.str().find("Quest.dat does not load"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Star.dat does not load"), std::string::npos) << out.str();
    EXPECT_EQ(SaveSystem::LoadPower(), theirs);
    EXPECT_EQ(SaveSystem::LoadSetting(), setting);
    EXPECT_EQ(eng::Preferences().getInt("AllCoins"), 900);
    // A refused file leaves the player's own one as it was.
    EXPECT_EQ(bytesOf(data / "Quest.dat"), questsBefore);
    // The player had no star file, and a refused one must not create it.
    EXPECT_FALSE(eng::files::exists(data / "Star.dat"));
    EXPECT_EQ(filesIn(data),
              (std::vector<std::string>{"Power.dat", "Quest.dat", "Setting.dat", "prefs.json"}));
}

TEST_F(SaveTransfer, ExportThenImportMovesProgressToAnotherDataFolder) {
    SkinData skins(catalogue->cotsumes());
    skins.W[3].checkBuy = skins.W[3].checkUse = true;
    ASSERT_TRUE(SaveSystem::save(skins));
    // Stored in the first data folder. The folder is switched before the import, so the value read
    // at the end can only have come through the backup.
    eng::Preferences().setInt("AllCoins", 4321);
    ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0);

    TempFolder other;
    ASSERT_TRUE(eng::setDataFolder(other.path()));
    ASSERT_EQ(importSaves(backup.path(), out), 0) << out.str();
    EXPECT_EQ(SaveSystem::LoadSkin(), skins);
    EXPECT_EQ(eng::Preferences().getInt("AllCoins"), 4321) << "the coins came along";
    // The six save files and prefs.json, with no temporary file from the import among them.
    EXPECT_EQ(filesIn(other).size(), 7u);
}

TEST_F(SaveTransfer, AnImportThatCannotFinishInstallsNothing) {
    SettingData old;
    ASSERT_TRUE(SaveSystem::save(old));
    // The state that has to be found again after the failed import, byte for byte.
    const std::vector<uint8_t> before = bytesOf(data / "Setting.dat");
    SettingData small;
    small.sounds = true;
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", small));
    ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0);  // adds the other five, large ones
    // The export has just overwritten this file with the values from the data folder, so the
    // settings to import are put in place again.
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", small));

    int code;
    {
        // The disk fills up part way: the small settings file fits, the weapon file does not.
        FileSizeLimit disk(1024);
        // The limit and the log capture last only for this block. `code` is declared outside so
        // that the checks run with both gone.
        ASSERT_TRUE(disk.ok());
        eng::log::LogCapture quiet;
        code = importSaves(backup.path(), out);
    }

    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("nothing was installed"), std::string::npos) << out.str();
    // The settings file was small enough to be written, yet it is not installed: when one file
    // cannot be written, none is.
    EXPECT_EQ(bytesOf(data / "Setting.dat"), before);
    // What the import had already prepared is gone from the folder too.
    EXPECT_EQ(filesIn(data), (std::vector<std::string>{"Setting.dat"}));
}

TEST_F(SaveTransfer, ImportRefusesValuesTheGameNeverWritesFilePerFile) {
    struct Case {
        const char* file;
        std::function<bool(const std::string&)> write;  // writes the backup's file
        // The start of the reason in the report: the list, index, id and field of the refused
        // value, or the preference key.
        const char* place;
    } cases[] = {
        {"Weapon.dat",
         [](const std::string& p) {
             WeaponData d;
             // The first weapon is valid and only the second has a damage that is not a number, so
             // the report must name index 1 and id 02 rather than the file's first row.
             d.W = {{"01", true, true, 5, 1}, {"02", true, false, std::nanf(""), 1}};
             return writeSaveFile(p, d);
         },
         "W[1] (id 02).damage"},
        {"Power.dat",
         [](const std::string& p) {
             PowerData d;
             d.P = {{"03", INT32_MIN}};
             return writeSaveFile(p, d);
         },
         "P[0] (id 03).number"},
        {"Skin.dat",
         [](const std::string& p) {
             SkinData d;
             d.W = {{7, -1000, true, false}};
             return writeSaveFile(p, d);
         },
         "W[0] (id 7).HP"},
        {"Star.dat",
         [](const std::string& p) {
             StarData d;
             // The first rating is fine; the second is out of range, so the report has to point at
             // index 1.
             d.Star = {3, INT32_MAX};
             return writeSaveFile(p, d);
         },
         "Star[1].rating"},
        {"Quest.dat",
         [](const std::string& p) {
             QuestData d;
             d.Q = {{"q", -1, 0, false, false}};
             return writeSaveFile(p, d);
         },
         "Q[0] (id q).number"},
        {"prefs.json", prefsText("{\"AllCoins\": -5}"), "\"AllCoins\": a negative number"},
        {"prefs.json", prefsText("{\"AllCoins\": \"lots\"}"), "\"AllCoins\": not a count"},
        {"prefs.json", prefsText("{\"level\": 3000000000}"), "\"level\": neither a 32-bit"},
        {"prefs.json", prefsText("{\"rate\": \"maybe\"}"), "\"rate\": neither \"true\""},
        {"prefs.json", prefsText("[1, 2]"), "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder source;
        SettingData setting;
        setting.leftC = true;
        // A valid settings file lies beside each bad file, to show that a refusal concerns one
        // file and not the whole import.
        ASSERT_TRUE(writeSaveFile(source / "Setting.dat", setting));
        ASSERT_TRUE(c.write(source / c.file));
        std::ostringstream said;
        EXPECT_EQ(importSaves(source.path(), said), 1);
        // The searched text is put together from the case, for example "Power.dat does not load
        // (P[0] (id 03).number". Its closing part is left open, so the wording after the place may
        // vary.
        EXPECT_NE(said.str().find(std::string(c.file) + " does not load (" + c.place),
                  std::string::npos)
            << said.str();
        EXPECT_FALSE(eng::files::exists(data / c.file)) << "installed";
        EXPECT_EQ(SaveSystem::LoadSetting(), setting) << "the sound file was not installed";
    }
}

// A crash may stop an import after any step; the next start then finds either every old
// file or every imported one, and nothing else in the folder.
TEST_F(SaveTransfer, AnImportKilledAtAnyStepIsCompletedOrUndoneAtTheNextStart) {
    SettingData oldSetting, newSetting;
    newSetting.leftC = newSetting.sounds = true;
    WeaponData oldWeapons, newWeapons;
    oldWeapons.W = {{"01", true, true, 2, 0}};
    // The new list differs from the old one in its values and its length, so a mix of old and new
    // cannot be mistaken for either.
    newWeapons.W = {{"01", true, true, 9, 4}, {"05", true, false, 3, 0}};
    PowerData newPowers;
    newPowers.P = {{"03", 6}};
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", newSetting));
    ASSERT_TRUE(writeSaveFile(backup / "Weapon.dat", newWeapons));
    ASSERT_TRUE(writeSaveFile(backup / "Power.dat", newPowers));
    const std::string oldPrefs = "{\"AllCoins\": 5}", newPrefs = "{\"AllCoins\": 77}";
    writeText(backup / "prefs.json", newPrefs);

    struct Scenario {
        const char* name;
        bool weaponInstallFails;  // a folder where Weapon.dat belongs: its rename fails
    } scenarios[] = {{"an import", false}, {"an import whose install fails", true}};
    for (const Scenario& sc : scenarios) {
        int stops = 0;
        // Each round starts from a fresh folder and kills the import one step later. There is no
        // upper bound: with N reported steps, rounds 1 to N are killed, and round N + 1 runs to
        // its end and leaves the loop.
        for (int stop = 1;; ++stop) {
            SCOPED_TRACE(std::string(sc.name) + ", killed after step " + std::to_string(stop));
            // Written without SaveSystem, so that this process has not settled the folder yet.
            TempFolder folder;
            ASSERT_TRUE(writeSaveFile(folder / "Setting.dat", oldSetting));
            writeText(folder / "prefs.json", oldPrefs);
            // A rename cannot put a file where a folder stands, so the install of this one file
            // fails after the import has begun.
            if (sc.weaponInstallFails)
                std::filesystem::create_directory(folder / "Weapon.dat");
            else
                ASSERT_TRUE(writeSaveFile(folder / "Weapon.dat", oldWeapons));
            // The import runs in a child process with its own copy of the memory. Whatever it
            // remembers about the folder dies with it, and the parent meets the folder as a newly
            // started program would.
            const pid_t child = fork();
            if (child == 0) {
                eng::log::LogCapture quiet;
                std::ostringstream said;
                int steps = 0;
                // Exit code 2 marks a failed setup and is rejected by the parent, which accepts 0
                // (killed at the step) and 1 (ran to the end).
                if (!eng::setDataFolder(folder.path())) _exit(2);
                importSaves(backup.path(), said, [&] {
                    // _exit runs no destructors or exit handlers and flushes no streams, so
                    // nothing tidies the folder up, just as in a real kill.
                    if (++steps == stop) _exit(0);  // as if killed here
                });
                _exit(1);  // ran to its end before this step
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // A child ended by a signal has no exit code and fails here, so a real crash is not
            // taken for a planned stop.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1);
            const bool ranToTheEnd = WEXITSTATUS(status) == 1;

            ASSERT_TRUE(eng::setDataFolder(folder.path()));  // the next start
            eng::log::LogCapture quiet;
            // The settings decide which of the two outcomes this round has to be. Every other file
            // must then agree with them, so a mixture fails in either branch.
            const bool imported = SaveSystem::LoadSetting() == newSetting;
            if (imported) {
                EXPECT_EQ(SaveSystem::LoadWeapon(), newWeapons);
                EXPECT_EQ(SaveSystem::LoadPower(), newPowers);
                EXPECT_EQ(textOf(folder / "prefs.json"), newPrefs);
                EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Power.dat", "Setting.dat",
                                                                     "Weapon.dat", "prefs.json"}));
            } else {
                EXPECT_EQ(SaveSystem::LoadSetting(), oldSetting);
                // In the failing scenario Weapon.dat is a folder and there are no old weapons to
                // load; its name still appears in the listing below.
                if (!sc.weaponInstallFails) {
                    EXPECT_EQ(SaveSystem::LoadWeapon(), oldWeapons);
                }
                EXPECT_EQ(textOf(folder / "prefs.json"), oldPrefs);
                // The old folder had no power file, so its absence here shows that a newly
                // installed file is taken away again when the import is undone.
                EXPECT_EQ(filesIn(folder),
                          (std::vector<std::string>{"Setting.dat", "Weapon.dat", "prefs.json"}));
            }
            if (ranToTheEnd) {
                // An import that was not interrupted has to succeed, except where the weapon file
                // cannot be installed; then it must have restored the old files.
                EXPECT_EQ(imported, !sc.weaponInstallFails);
                break;
            }
            ++stops;
        }
        // Without this the test could pass while killing nothing: if the callback were never
        // called, the first round would run to its end and leave `stops` at 0.
        EXPECT_GE(stops, 6) << sc.name << ": the import reports its steps";
    }
}

TEST_F(SaveTransfer, TheNextStartRemovesWhatKilledWritesLeftAndNothingElse) {
    SettingData setting;
    ASSERT_TRUE(SaveSystem::save(setting));
    TempFolder folder;
    // The ending alone does not decide: "Weapon.dat.tmp.Xa9Qz1" goes, but "notes.tmp.123456" stays
    // because it does not begin with the name of a save file. A plain ".tmp" without a further
    // suffix stays as well.
    const struct {
        const char* name;
        bool kept;
    } files[] = {
        {"Setting.dat", true},           {"Weapon.dat.tmp.Xa9Qz1", false},
        {"prefs.json.tmp.Ab3dE2", false}, {"Skin.dat.import", false},
        {"Skin.dat.previous", false},    {"Quest.dat.import.tmp.k2Jd8s", false},
        {"prefs.json.import", false},    {"prefs.json.previous", false},
        {"Weapon.dat.tmp", true},  // the companion a group write keeps for the next one
        {"Star.dat.corrupt", true},      {"notes.tmp.123456", true},
        {"prefs.json", true},
    };
    // Each stream is a temporary that closes its file at the end of the statement, so all of them
    // are on disk before the folder is selected.
    for (const auto& f : files) std::ofstream(folder / f.name) << "x";
    // Setting.dat needs real contents, because it is loaded below; the other files are judged by
    // name only.
    ASSERT_TRUE(eng::files::writeAtomic(folder / "Setting.dat", bytesOf(data / "Setting.dat")));
    ASSERT_TRUE(eng::setDataFolder(folder.path()));
    EXPECT_EQ(SaveSystem::LoadSetting(), setting);
    std::vector<std::string> kept;
    for (const auto& f : files)
        if (f.kept) kept.push_back(f.name);
    std::sort(kept.begin(), kept.end());
    // The expected list is derived from the table's flags, so a new row needs no second change
    // here.
    EXPECT_EQ(filesIn(folder), kept);
}

TEST_F(SaveTransfer, ImportingAFolderWithoutSaveFilesFails) {
    EXPECT_EQ(importSaves(backup.path(), out), 1);
    EXPECT_NE(out.str().find("no save files"), std::string::npos);
    // A folder that does not exist is answered with the same result as an empty one.
    EXPECT_EQ(importSaves(backup / "missing", out), 1);
}

}  // namespace
