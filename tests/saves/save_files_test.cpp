// Each save file round-trips the progress fields of its screen's records, in the layout
// other builds of the game read; loads tolerate unknown ids, missing and damaged files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/platform/log.h"
#include "save_fixture.h"

using namespace saves_test;
using eng::log::LogCapture;

namespace {

// One save file's test steps. Each step receives the fixture as an argument, because the table is
// built in a static function that has no instance to capture.
struct Kind {
    const char* name;
    // These values must differ from the ones `clobber` writes, field by field. A load that skipped
    // a field would otherwise still pass.
    std::function<void(SaveTest&)> setProgress;  // distinctive values for every progress field
    std::function<void(SaveTest&)> clobber;      // other values for the same fields
    // Returns the screen's own save result, so a refused write stops the test before anything is
    // loaded back.
    std::function<bool(SaveTest&)> save;
    std::function<void(SaveTest&)> load;
    std::function<void(SaveTest&)> expectProgress;
};

// Adds the table of the six save kinds to the shared fixture. A new progress field needs a line in
// three steps of its kind: set, clobber and expect.
class SaveFiles : public SaveTest {
  protected:
    static std::vector<Kind> kinds() {
        return {
            {"settings",
             [](SaveTest& t) {
                 t.setting->Sounds = false;
                 t.setting->Vibration = true;
                 t.setting->LeftC = true;
             },
             [](SaveTest& t) {
                 t.setting->Sounds = true;
                 t.setting->Vibration = false;
                 t.setting->LeftC = false;
             },
             [](SaveTest& t) { return t.setting->SaveSetting(); },
             [](SaveTest& t) { t.setting->LoadSetting(); },
             [](SaveTest& t) {
                 EXPECT_FALSE(t.setting->Sounds);
                 EXPECT_TRUE(t.setting->Vibration);
                 EXPECT_TRUE(t.setting->LeftC);
             }},
            {"stars",
             [](SaveTest& t) {
                 // With five levels this gives 0, 1, 2, 3, 0. Neighbours differ, so a list read
                 // back shifted by one place is caught.
                 for (size_t i = 0; i < t.stars->Phase.size(); ++i)
                     t.stars->Phase[i].Star = static_cast<int>(i % 4);
             },
             [](SaveTest& t) {
                 // `i % 4` cannot produce 9, so a level the load leaves out keeps a value that
                 // fails the check.
                 for (test& l : t.stars->Phase) l.Star = 9;
             },
             [](SaveTest& t) { return t.stars->SaveStar(); },
             [](SaveTest& t) { t.stars->LoadStar(); },
             [](SaveTest& t) {
                 for (size_t i = 0; i < t.stars->Phase.size(); ++i)
                     EXPECT_EQ(t.stars->Phase[i].Star, static_cast<int>(i % 4)) << i;
             }},
            {"weapons",
             [](SaveTest& t) {
                 t.weapons[1].checkBuy = true;
                 t.weapons[1].checkUse = true;
                 // 13.5 and 2.25 are exact in binary, so the check after loading can compare with
                 // plain equality.
                 t.weapons[1].damage = 13.5f;
                 t.weapons[1].skillDamage = 2.25f;
             },
             [](SaveTest& t) {
                 t.weapons[1].checkBuy = false;
                 t.weapons[1].checkUse = false;
                 t.weapons[1].damage = 1;
                 t.weapons[1].skillDamage = 1;
             },
             [](SaveTest& t) { return t.store->SaveWeapon(); },
             [](SaveTest& t) { t.store->Loadweapon(); },
             [](SaveTest& t) {
                 EXPECT_TRUE(t.weapons[1].checkBuy);
                 EXPECT_TRUE(t.weapons[1].checkUse);
                 EXPECT_EQ(t.weapons[1].damage, 13.5f);
                 EXPECT_EQ(t.weapons[1].skillDamage, 2.25f);
             }},
            {"costumes",
             [](SaveTest& t) {
                 t.cotsumes[2].checkBuy = true;
                 t.cotsumes[2].checkUse = true;
                 // 165 is neither the authored 150 nor the clobbered 1, so it can have come from
                 // the file alone.
                 t.cotsumes[2].HP = 165;
             },
             [](SaveTest& t) {
                 t.cotsumes[2].checkBuy = false;
                 t.cotsumes[2].checkUse = false;
                 t.cotsumes[2].HP = 1;
             },
             [](SaveTest& t) { return t.skins->SaveSkin(); },
             [](SaveTest& t) { t.skins->LoadSkin(); },
             [](SaveTest& t) {
                 EXPECT_TRUE(t.cotsumes[2].checkBuy);
                 EXPECT_TRUE(t.cotsumes[2].checkUse);
                 EXPECT_EQ(t.cotsumes[2].HP, 165);
             }},
            {"quests",
             [](SaveTest& t) {
                 // Quest 0 is claimed and received while quest 1 is complete but not received. The
                 // pair shows that the two flags are stored separately.
                 t.quests[0].number = 12;
                 t.quests[0].checkClaim = true;
                 t.quests[0].checkReceived = true;
                 t.quests[1].number = 5;
                 t.quests[1].checkClaim = true;  // complete, not yet claimed
             },
             [](SaveTest& t) {
                 for (Quest& q : t.quests) {
                     q.number = 0;
                     q.checkClaim = q.checkReceived = false;
                 }
             },
             [](SaveTest& t) { return t.questUI->SaveQuest(); },
             [](SaveTest& t) { t.questUI->LoadQuest(); },
             [](SaveTest& t) {
                 EXPECT_EQ(t.quests[0].number, 12);
                 EXPECT_TRUE(t.quests[0].checkClaim);
                 EXPECT_TRUE(t.quests[0].checkReceived);
                 EXPECT_EQ(t.quests[1].number, 5);
                 EXPECT_TRUE(t.quests[1].checkClaim);
                 EXPECT_FALSE(t.quests[1].checkReceived);  // still claimable
             }},
            {"powers", [](SaveTest& t) { t.powers[1].amount = 42; },
             [](SaveTest& t) { t.powers[1].amount = 0; },
             [](SaveTest& t) { return t.powerUI->SaveData(); },
             [](SaveTest& t) { t.powerUI->LoadData(); },
             [](SaveTest& t) { EXPECT_EQ(t.powers[1].amount, 42); }},
        };
    }
};

// Sets, saves, overwrites in memory, then loads, for each kind in turn on the same fixture. The
// overwrite proves that the values checked came from the file.
TEST_F(SaveFiles, EachFileRoundTripsItsProgressFields) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        k.setProgress(*this);
        ASSERT_TRUE(k.save(*this));
        k.clobber(*this);
        // Opened after the save, so the empty-log check below speaks for the load alone.
        LogCapture log;
        k.load(*this);
        k.expectProgress(*this);
        EXPECT_TRUE(log.lines().empty());
    }
}

// Compares each file with a written-out picture of its classes, member names, member order and
// values. A round trip would not notice a renamed member, since writer and reader would change
// together.
TEST_F(SaveFiles, FilesHoldTheRecordClassesMembersAndOrder) {
    weapons[0].checkBuy = weapons[0].checkUse = true;
    cotsumes[0].checkBuy = true;
    quests[1].checkClaim = true;
    // Two levels instead of the fixture's five: the saved list takes its length from `Phase`.
    stars->Phase = {test{3}, test{1}};
    ASSERT_TRUE(setting->SaveSetting() && stars->SaveStar() && store->SaveWeapon() &&
                skins->SaveSkin() && questUI->SaveQuest() && powerUI->SaveData());

    const struct {
        const char* file;
        const char* root;
        // Floats appear as their raw bits in hex, so the comparison is exact. In `f41200000` the
        // exponent bits are 130, giving 2^3, and the fraction gives 1.25, so the damage is 1.25 *
        // 8 = 10.
        const char* graph;
    } cases[] = {
        {"/Setting.dat", "SettingData", "SettingData{sounds=true,Vibration=true,leftC=false}"},
        {"/Star.dat", "StarData", "StarData{Star=[3,1]}"},
        {"/Weapon.dat", "WeaponData",
         "WeaponData{W=[weapon{id=\"01\",checkBuy=true,checkUse=true,damage=f41200000,"
         "damageSkill=f41a00000},weapon{id=\"02\",checkBuy=false,checkUse=false,"
         "damage=f41400000,damageSkill=f00000000},weapon{id=\"44\",checkBuy=false,"
         "checkUse=false,damage=f41700000,damageSkill=f41f00000}]}"},
        {"/Skin.dat", "SkinData",
         "SkinData{W=[skin{id=1,HP=100,checkBuy=true,checkUse=false},skin{id=7,HP=120,"
         "checkBuy=false,checkUse=false},skin{id=25,HP=150,checkBuy=false,checkUse=false}]}"},
        {"/Quest.dat", "QuestData",
         "QuestData{Q=[quest{id=\"win\",number=0,nowDay=4,CheckClaim=false,"
         "CheckReceived=false},quest{id=\"spin\",number=3,nowDay=4,CheckClaim=true,"
         "CheckReceived=false}]}"},
        {"/Power.dat", "PowerData",
         "PowerData{P=[power{id=\"03\",number=2},power{id=\"05\",number=0}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(describeFile(path(c.file), c.root), c.graph);
        // The file is read a second time because the text from `describeFile` does not show the
        // library name, which is also part of the layout.
        auto root = eng::nrbf::read(bytesOf(path(c.file)), c.root);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->libraryName(),
                  "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
}

// Writes the data classes directly through `SaveSystem`, since the lists need ids that no record
// of the screens has.
TEST_F(SaveFiles, UnknownIdsAreIgnoredAndUnmatchedRecordsKeepTheirValues) {
    WeaponData w;
    // "gone" matches no record and "02" comes twice with different numbers, so the result tells
    // which of the two was applied.
    w.W = {{"gone", true, true, 99, 99}, {"02", true, false, 20, 5}, {"02", true, true, 21, 6}};
    SkinData s;
    s.W = {{99, 500, true, true}, {7, 130, true, false}};
    PowerData p;
    p.P = {{"nope", 9}, {"05", 4}};
    // "spin" carries day 30 while its record has day 4, which shows whether the load copies the
    // day along with the count.
    QuestData q;
    q.Q = {{"spin", 5, 30, true, false}, {"old", 1, 1, true, true}};
    ASSERT_TRUE(SaveSystem::save(w) && SaveSystem::save(s) && SaveSystem::save(p) &&
                SaveSystem::save(q));

    LogCapture log;
    store->Loadweapon();
    skins->LoadSkin();
    powerUI->LoadData();
    questUI->LoadQuest();
    EXPECT_FALSE(log.containsError(""));

    // The last element with a record's id wins, as every element is walked.
    EXPECT_TRUE(weapons[1].checkUse);
    // 21 is from the second "02" element; the first one holds 20.
    EXPECT_EQ(weapons[1].damage, 21);
    EXPECT_EQ(weapons[1].skillDamage, 6);
    // Index 1 is left out because it is the record that the file did change. The other two keep
    // their authored damage, 10 and 15.
    for (size_t i : {0u, 2u}) {
        EXPECT_FALSE(weapons[i].checkBuy) << i;
        EXPECT_EQ(weapons[i].damage, i == 0 ? 10 : 15);
    }
    EXPECT_EQ(cotsumes[1].HP, 130);
    EXPECT_TRUE(cotsumes[1].checkBuy);
    EXPECT_EQ(cotsumes[0].HP, 100);
    EXPECT_EQ(cotsumes[2].HP, 150);
    EXPECT_EQ(powers[0].amount, 2);
    EXPECT_EQ(powers[1].amount, 4);
    EXPECT_EQ(quests[0].number, 0);
    EXPECT_EQ(quests[1].number, 5);
    EXPECT_EQ(quests[1].nowDay, 4);  // the saved day is not restored
}

// Covers the two ways a missing file is met: a screen starting without one logs nothing, while a
// direct `SaveSystem` load returns no value and logs an error naming the path.
TEST_F(SaveFiles, FirstRunKeepsAuthoredValuesAndLoadsReportTheMissingFile) {
    {
        LogCapture log;
        scene.frame(1.0f / 60);  // every screen starts and applies its file, if any
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_EQ(weapons[0].damage, 10);
    EXPECT_FALSE(weapons[0].checkBuy);
    EXPECT_EQ(cotsumes[2].HP, 150);
    EXPECT_EQ(powers[0].amount, 2);
    EXPECT_EQ(quests[1].number, 3);
    EXPECT_TRUE(setting->Sounds);
    EXPECT_EQ(stars->Phase[0].Star, 0);
    // No costume is marked as used in the authored records, so the start has none to select.
    EXPECT_EQ(skins->controllerCotsume, nullptr);

    const struct {
        const char* file;
        std::function<bool()> loads;
    } cases[] = {
        {"/Setting.dat", [] { return SaveSystem::LoadSetting().has_value(); }},
        {"/Star.dat", [] { return SaveSystem::loadStar().has_value(); }},
        {"/Weapon.dat", [] { return SaveSystem::LoadWeapon().has_value(); }},
        {"/Skin.dat", [] { return SaveSystem::LoadSkin().has_value(); }},
        {"/Quest.dat", [] { return SaveSystem::LoadQuest().has_value(); }},
        {"/Power.dat", [] { return SaveSystem::LoadPower().has_value(); }},
    };
    for (const auto& c : cases) {
        // A new capture per case, so that an error logged for one file cannot satisfy the check
        // for the next.
        LogCapture log;
        EXPECT_FALSE(c.loads()) << c.file;
        EXPECT_TRUE(log.containsError("Save File Not Found in " + path(c.file))) << c.file;
    }
}

// Saves one changed value per screen, puts the memory back, then creates the screens anew. The
// values can return only through the files.
TEST_F(SaveFiles, ScreensApplyTheirFilesWhenTheyStart) {
    weapons[2].checkBuy = true;
    cotsumes[1].checkBuy = cotsumes[1].checkUse = true;
    powers[0].amount = 8;
    quests[0].number = 7;
    setting->LeftC = true;
    stars->Phase[4].Star = 3;
    ASSERT_TRUE(setting->SaveSetting() && stars->SaveStar() && store->SaveWeapon() &&
                skins->SaveSkin() && questUI->SaveQuest() && powerUI->SaveData());

    // A new run: authored values, fresh screens.
    weapons[2].checkBuy = false;
    // These records belong to the fixture and outlive the screens, so they must be reset by hand.
    // The setting and the stars are fields of the screens that `makeScreens` replaces.
    cotsumes[1].checkBuy = cotsumes[1].checkUse = false;
    powers[0].amount = 2;
    quests[0].number = 0;
    makeScreens();
    EXPECT_EQ(stars->Phase[4].Star, 3);  // the level select loads as soon as it is created
    // The other screens apply their files in this first frame, so their checks have to come after
    // it.
    scene.frame(1.0f / 60);
    EXPECT_TRUE(weapons[2].checkBuy);
    EXPECT_TRUE(cotsumes[1].checkUse);
    // The start also selects the costume whose loaded `checkUse` is set, where the first-run test
    // finds null.
    EXPECT_EQ(skins->controllerCotsume, &cotsumes[1]);
    EXPECT_EQ(powers[0].amount, 8);
    EXPECT_EQ(quests[0].number, 7);
    EXPECT_TRUE(setting->LeftC);
}

// Builds a weapon file by hand so that `damage` can have a type the real writer would not give it.
// The remaining members are well formed, which leaves the type as the sole reason to reject it.
// The id "02" matches a record and its flags are true, so a half-applied load would show.
eng::nrbf::Object weaponDataWith(eng::nrbf::Value damage) {
    using namespace eng::nrbf;
    List items = List::ofObjects("weapon", saveLibrary());
    items.add(Object("weapon", saveLibrary())
                  .add("id", "02")
                  .add("checkBuy", true)
                  .add("checkUse", true)
                  .add("damage", std::move(damage))
                  .add("damageSkill", 1.0f));
    // `items` is moved into the root, so the list must be complete before this point.
    return Object("WeaponData", saveLibrary()).add("W", std::move(items));
}

// Each damaged file must be refused whole, moved to a `.corrupt` name with its bytes unchanged,
// and leave the records alone. The next save must then work as usual.
TEST_F(SaveFiles, ADamagedFileIsMovedAsideAndTheRecordsKeepTheirValues) {
    weapons[1].checkBuy = true;
    weapons[1].damage = 30;
    ASSERT_TRUE(store->SaveWeapon());
    const std::vector<uint8_t> good = bytesOf(path("/Weapon.dat"));
    ASSERT_GT(good.size(), 40u);
    // A well-formed save of a different class, so it is the root's name and not broken bytes that
    // has to stop the load.
    PowerData otherRoot;
    otherRoot.P = {{"02", 1}};

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"garbage", std::vector<uint8_t>(300, 0xA7)},
        {"empty", {}},
        {"another root class", *encodeSave(otherRoot)},
        {"a member of another type", *eng::nrbf::write(weaponDataWith(int32_t{5}))},
        {"a member missing", *eng::nrbf::write(eng::nrbf::Object("WeaponData", saveLibrary()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(eng::files::writeAtomic(path("/Weapon.dat"), c.bytes));
        // The good file holds true and 30. Starting from false and 12 makes any part of it that
        // gets applied visible.
        weapons[1].checkBuy = false;
        weapons[1].damage = 12;
        LogCapture log;
        store->Loadweapon();
        EXPECT_FALSE(weapons[1].checkBuy);
        EXPECT_EQ(weapons[1].damage, 12);
        EXPECT_TRUE(log.containsError("Save file " + path("/Weapon.dat") + " does not load"));
        EXPECT_FALSE(eng::files::exists(path("/Weapon.dat")));
        // The cases share one `.corrupt` name, so each must replace the file set aside by the case
        // before it.
        EXPECT_EQ(bytesOf(path("/Weapon.dat.corrupt")), c.bytes);
        // Once aside, the next load finds no file and stays quiet.
        log.clear();
        store->Loadweapon();
        EXPECT_TRUE(log.lines().empty());
    }
    // The next save writes a whole file again.
    weapons[1].checkBuy = true;
    ASSERT_TRUE(store->SaveWeapon());
    weapons[1].checkBuy = false;
    store->Loadweapon();
    EXPECT_TRUE(weapons[1].checkBuy);
}

// A list shorter than the levels is still used, unlike a damaged file: the ratings present are
// applied and the remaining levels keep theirs.
TEST_F(SaveFiles, AShortStarListAppliesWhatItHasAndIsReplacedByAWholeOne) {
    StarData shortList;
    shortList.Star = {3, 2, 1};
    ASSERT_TRUE(SaveSystem::save(shortList));
    for (test& l : stars->Phase) l.Star = 0;
    // A non-zero rating beyond the end of the short list shows that the tail is kept and not
    // cleared: 3, 2, 1 from the file, then 0 and 2 from memory.
    stars->Phase[4].Star = 2;

    LogCapture log;
    stars->LoadStar();
    EXPECT_TRUE(log.containsError("holds 3 star ratings for 5 levels"));
    std::vector<int> now;
    for (const test& l : stars->Phase) now.push_back(l.Star);
    EXPECT_EQ(now, (std::vector<int>{3, 2, 1, 0, 2}));
    EXPECT_EQ(describeFile(path("/Star.dat.corrupt"), "StarData"), "StarData{Star=[3,2,1]}");
    // The test itself does not save here, so the whole five-level file was written by the load.
    EXPECT_EQ(describeFile(path("/Star.dat"), "StarData"), "StarData{Star=[3,2,1,0,2]}");
}

TEST_F(SaveFiles, AFailedSaveKeepsThePreviousFile) {
    weapons[0].checkBuy = true;
    ASSERT_TRUE(store->SaveWeapon());
    const std::vector<uint8_t> before = bytesOf(path("/Weapon.dat"));

    // Declared outside the block so that the result can be checked once the size limit is gone.
    bool saved;
    {
        // A disk that fills up: no file may grow past a few bytes.
        FileSizeLimit disk(64);
        // Without the limit in force the save would succeed and the test would prove nothing. The
        // 64 bytes are too few, as the library name in the file alone takes 70.
        ASSERT_TRUE(disk.ok());
        weapons[0].checkBuy = false;
        weapons[0].damage = 77;
        LogCapture log;
        saved = store->SaveWeapon();
        EXPECT_TRUE(log.containsError("Could not write " + path("/Weapon.dat")));
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(bytesOf(path("/Weapon.dat")), before);
    // Counts the folder's entries: a failed save may leave just the earlier weapon file.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";
    store->Loadweapon();
    EXPECT_TRUE(weapons[0].checkBuy);
    // Memory held false and 77, so true and 10 must come from the file of the first save.
    EXPECT_EQ(weapons[0].damage, 10);
}

// The group save is all or nothing: one file that does not fit must keep the other five from being
// replaced too.
TEST_F(SaveFiles, SavingAllSixTogetherReplacesEveryFileOrNone) {
    auto saveAll = [&] {
        return saveAllScreens(*setting, *stars, *store, *skins, *questUI, *powerUI);
    };
    ASSERT_TRUE(saveAll());
    const char* files[] = {"/Setting.dat", "/Star.dat",  "/Weapon.dat",
                           "/Skin.dat",    "/Quest.dat", "/Power.dat"};
    std::vector<std::vector<uint8_t>> before;
    for (const char* f : files) before.push_back(bytesOf(path(f)));

    // Changes in files that would fit on the disk. If one of them were replaced before the weapon
    // file failed, its bytes would differ from `before`.
    setting->Sounds = false;
    stars->Phase[0].Star = 3;
    powers[0].amount = 50;
    std::deque<Weapon> many;  // a weapon file too large for the disk below
    for (int i = 0; i < 200; ++i) many.push_back(makeWeapon("w" + std::to_string(i), 1, 1));
    // The store now points into `many`, which therefore has to live until the last save and load
    // of the test.
    store->weapon = pointers(many);

    bool saved;
    {
        // Two floats and two flags take 10 bytes a weapon, 2000 for the 200, and their ids add
        // another 690 characters, so the weapon file passes 2048.
        FileSizeLimit disk(2048);
        ASSERT_TRUE(disk.ok());
        LogCapture log;
        saved = saveAll();
        EXPECT_TRUE(log.containsError("no file of the group was replaced"));
    }

    EXPECT_FALSE(saved);
    for (size_t i = 0; i < std::size(files); ++i)
        EXPECT_EQ(bytesOf(path(files[i])), before[i]) << files[i];
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, std::size(files)) << "temporary files were left behind";

    // The same call succeeds once the limit is lifted, so the failed attempt left nothing that
    // blocks a later one.
    ASSERT_TRUE(saveAll());
    setting->Sounds = true;
    powers[0].amount = 0;
    setting->LoadSetting();
    powerUI->LoadData();
    EXPECT_FALSE(setting->Sounds);
    EXPECT_EQ(powers[0].amount, 50);
    EXPECT_EQ(SaveSystem::LoadWeapon()->W.size(), 200u);
}

TEST_F(SaveFiles, ASaveKilledHalfWayLeavesAWholeFile) {
    // Large enough that a save takes a while, so the kill lands inside one.
    std::deque<Weapon> many;
    for (int i = 0; i < 4000; ++i) many.push_back(makeWeapon("w" + std::to_string(i), 1, 1));
    store->weapon = pointers(many);
    ASSERT_TRUE(store->SaveWeapon());
    // Copied before the fork to give the number of weapons a whole file must hold.
    const WeaponData first(store->weapon);

    // The child gets its own copy of the records but writes to the same folder, so the parent can
    // examine what the killed save left there.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A deadline, so the child ends by itself if the parent never gets to kill it.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int round = 1; std::chrono::steady_clock::now() < until; ++round) {
            // Within one round all weapons have the same damage. A file that mixes two rounds
            // would therefore show two different numbers.
            for (Weapon& w : many) w.damage = static_cast<float>(round);
            store->SaveWeapon();
        }
        // Leaves without running destructors or exit handlers, and keeps the child from carrying
        // on with the parent's checks below.
        _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // SIGKILL cannot be caught, so the child has no chance to finish or tidy up a save in
    // progress.
    kill(child, SIGKILL);
    // Waits until the child is really gone, so nothing writes to the file while it is read, and no
    // zombie process remains.
    waitpid(child, nullptr, 0);

    eng::Loaded<WeaponData> after = readSaveFile<WeaponData>(path("/Weapon.dat"));
    ASSERT_TRUE(after) << after.fault().text();
    ASSERT_EQ(after->W.size(), first.W.size());
    // Compares with the first weapon and not with a fixed number, since the round reached before
    // the kill varies from run to run.
    for (const weapon& w : after->W) EXPECT_EQ(w.damage, after->W[0].damage);
}

}  // namespace
