// The start-up loader over the shipped catalogue: every save file applied, in its order,
// before any screen starts; missing files changing nothing; a damaged file set aside while
// the rest loads, with the home screen telling the player once.
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "startup_fixture.h"

using namespace startup_test;

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk when
// this returns. Binary mode keeps them unchanged on platforms that translate line ends.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Progress of an earlier run, in all six files.
struct Progress {
    // In order: sound on, vibration off, left-hand control on. The mix of values lets the test see
    // two of them swapped.
    SettingData setting{true, false, true};
    StarData star{std::vector<int32_t>{1, 0, 3, 0}};
    WeaponData weapons;
    SkinData skins;
    QuestData quests;
    PowerData powers;

    // Takes the authored values from `run` and shifts them (damage by 3, hit points by 7, the
    // quest count by 2), so a loaded value can't be mistaken for an authored one. The run itself
    // is only read. Each of these four files gets a single row.
    explicit Progress(GameStart& run) {
        Weapon& w = run.weapon("44");
        weapons.W = {{"44", true, true, w.damage + 3, w.skillDamage}};
        skins.W = {{25, run.cotsume(25).HP + 7, true, true}};
        Quest& q = *run.catalogue->quests()[0];
        quests.Q = {{q.id, q.number + 2, 0, true, false}};
        powers.P = {{"03", 7}};
    }
    void save() const {
        // Writes to the current data folder, which must be set first. The chain stops at the first
        // save that fails.
        ASSERT_TRUE(SaveSystem::save(setting) && SaveSystem::save(star) &&
                    SaveSystem::save(weapons) && SaveSystem::save(skins) &&
                    SaveSystem::save(quests) && SaveSystem::save(powers));
    }
};

TEST_F(StartUp, EverySaveFileIsInTheRecordsBeforeAnyScreenStarts) {
    GameStart earlier;
    const Progress saved(earlier);
    saved.save();

    // A second run with its own catalogue: the values of the earlier run can reach it only through
    // the files.
    GameStart run;
    run.start();  // no frame yet: nothing has started
    EXPECT_FALSE(run.part<SkinUI>("Store").isActiveAndEnabled());
    const Weapon& w = run.weapon("44");
    EXPECT_TRUE(w.checkBuy && w.checkUse);
    // Compared with what was saved rather than a fixed number, so a change to the authored weapon
    // does not break the test.
    EXPECT_EQ(w.damage, saved.weapons.W[0].damage);
    const Cotsume& c = run.cotsume(25);
    EXPECT_TRUE(c.checkBuy && c.checkUse);
    EXPECT_EQ(c.HP, saved.skins.W[0].HP);
    // The address is compared, so the screen must hold the catalogue's own record and not a copy
    // of it.
    EXPECT_EQ(run.part<SkinUI>("Store").controllerCotsume, &c) << "the automatic equip";
    // Phase counts from 0, so this is the third level, saved with 3 stars.
    EXPECT_EQ(run.part<StarController>("Levels").Phase[2].Star, 3);
    const SettingControllerUI& s = run.part<SettingControllerUI>("Settings");
    EXPECT_TRUE(s.Sounds && !s.Vibration && s.LeftC);
    EXPECT_EQ(run.catalogue->quests()[0]->number, saved.quests.Q[0].number);
    EXPECT_TRUE(run.catalogue->quests()[0]->checkClaim);
    EXPECT_EQ(run.power("03").amount, 7);
    EXPECT_TRUE(run.part<LoadData>().damaged.empty());
}

TEST_F(StartUp, DamagedFilesAreSetAsideInLoadOrder) {
    // This sequence is the expectation: both the list of damaged files and the log lines are
    // compared with it, order included.
    const char* order[] = {"/Star.dat", "/Skin.dat", "/Weapon.dat",
                           "/Setting.dat", "/Quest.dat", "/Power.dat"};
    for (const char* name : order) writeBytes(file(name), "not a save file");
    // The capture has to exist before start(), because the loader logs while the menu is being
    // created.
    eng::log::LogCapture log;
    GameStart run;
    run.start();
    std::vector<std::string> expected;
    for (const char* name : order) expected.push_back(file(name));
    EXPECT_EQ(run.part<LoadData>().damaged, expected);
    std::vector<std::string> logged;
    // Other log lines are passed over. The matches are kept in the order they were logged, so a
    // file reported late, twice or not at all makes the vectors differ.
    for (const eng::log::Line& line : log.lines())
        for (const char* name : order)
            if (line.level == eng::log::Level::Error &&
                line.text.starts_with("Save file " + file(name) + " does not load"))
                logged.push_back(file(name));
    EXPECT_EQ(logged, expected);
    for (const char* name : order) {
        EXPECT_TRUE(eng::files::exists(file(name) + std::string(".corrupt"))) << name;
    }
}

TEST_F(StartUp, AFirstRunKeepsTheAuthoredValuesAndWritesOnlyTheCostumeFile) {
    eng::log::LogCapture log;
    // This run is never started, so its records stay as authored and serve as the reference below.
    GameStart authored;
    GameStart run;
    run.start();
    // The costume file is written when the components start, which takes a first frame; the loader
    // alone has run inside start().
    run.frames(1);
    for (const char* name : {"/Setting.dat", "/Star.dat", "/Weapon.dat", "/Quest.dat", "/Power.dat"})
        EXPECT_FALSE(eng::files::exists(file(name))) << name;
    std::optional<SkinData> skins = SaveSystem::LoadSkin();
    ASSERT_TRUE(skins);
    // The shipped balance table is laid over the costumes before this file is written, so the
    // table and the authored costumes have to agree.
    EXPECT_EQ(*skins, SkinData(authored.catalogue->cotsumes()));
    EXPECT_EQ(WeaponData(run.catalogue->weapons()), WeaponData(authored.catalogue->weapons()));
    EXPECT_EQ(QuestData(run.catalogue->quests()), QuestData(authored.catalogue->quests()));
    EXPECT_EQ(PowerData(run.catalogue->powers()), PowerData(authored.catalogue->powers()));
    for (const eng::log::Line& line : log.lines())
        EXPECT_NE(line.level, eng::log::Level::Error) << line.text;
    EXPECT_TRUE(run.part<LoadData>().damaged.empty());
    // Home is hidden in the menu, so it must be switched on before the state of its notice means
    // anything.
    run.menu->find("Home")->setActive(true);
    EXPECT_FALSE(run.menu->find("Home/Notice")->activeInHierarchy()) << "nothing to tell";
}

TEST_F(StartUp, ADamagedWeaponFileIsSetAsideTheRestLoadsAndHomeTellsItOnce) {
    {
        GameStart earlier;
        Progress(earlier).save();
    }
    writeBytes(file("/Weapon.dat"), "\x00\x01\x00\x00\x00\xff\xff");
    GameStart run;
    run.start();
    run.frames(1);
    EXPECT_FALSE(eng::files::exists(file("/Weapon.dat")));
    EXPECT_TRUE(eng::files::exists(file("/Weapon.dat.corrupt")));
    EXPECT_FALSE(run.weapon("44").checkBuy) << "the weapons keep their authored values";
    EXPECT_TRUE(run.cotsume(25).checkBuy) << "the costume file still loads";
    EXPECT_EQ(run.power("03").amount, 7) << "and so does the power file";
    EXPECT_EQ(run.part<StarController>("Levels").Phase[2].Star, 3);
    // The list names the original path, not the one ending in .corrupt.
    EXPECT_EQ(run.part<LoadData>().damaged, std::vector<std::string>{file("/Weapon.dat")});

    eng::Object& home = *run.menu->find("Home");
    eng::Object& notice = *run.menu->find("Home/Notice");
    home.setActive(true);
    // The notice starts with its screen, so it needs a frame after Home becomes active.
    run.frames(1);
    ASSERT_TRUE(notice.activeInHierarchy());
    EXPECT_EQ(notice.getComponent<eng::Text>()->text,
              "Some saved progress could not be read (weapons) and was set aside. Everything "
              "else is loaded.");
    // 361 frames of 1/60 second are just over six seconds; the extra frame keeps rounding in the
    // summed time from leaving the notice up.
    run.frames(6 * 60 + 1);
    EXPECT_FALSE(notice.activeInHierarchy()) << "it goes after its seconds";
    // Switching Home off and on imitates a player coming back to it within the same run.
    home.setActive(false);
    home.setActive(true);
    run.frames(1);
    EXPECT_FALSE(notice.activeInHierarchy()) << "told once";
}

TEST_F(StartUp, ValuesNoRunCouldUseAreLeftOutAndTheRestOfTheFileApplies) {
    // NaN is unequal to everything, itself included, so the damage check below would also fail if
    // it slipped into the record.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameStart authored;
    // Each case writes one file with an unusable value and checks that the field keeps its
    // authored value while the rest applies. The lambdas hold references to these locals, which
    // must therefore be declared before the table and outlive it.
    const Weapon w44 = authored.weapon("44");
    const Quest& q0 = *authored.catalogue->quests()[0];
    const struct Case {
        const char* name;
        std::function<void()> write;
        std::function<void(GameStart&)> check;
    } cases[] = {
        {"a damage that is not a number",
         [&] { WeaponData d; d.W = {{"44", true, true, nan, 77}}; ASSERT_TRUE(SaveSystem::save(d)); },
         [&](GameStart& r) {
             EXPECT_TRUE(r.weapon("44").checkBuy && r.weapon("44").checkUse);
             EXPECT_EQ(r.weapon("44").damage, w44.damage);
             // The good value sits in the same row as the bad one: a single field is dropped, not
             // the row.
             EXPECT_EQ(r.weapon("44").skillDamage, 77);
         }},
        {"a costume without hit points",
         [&] { SkinData d; d.W = {{25, 0, true, true}}; ASSERT_TRUE(SaveSystem::save(d)); },
         [&](GameStart& r) {
             EXPECT_TRUE(r.cotsume(25).checkBuy);
             EXPECT_EQ(r.cotsume(25).HP, authored.cotsume(25).HP);
         }},
        {"a negative power-up count",
         [&] { PowerData d; d.P = {{"03", -3}, {"04", 4}}; ASSERT_TRUE(SaveSystem::save(d)); },
         [&](GameStart& r) {
             EXPECT_EQ(r.power("03").amount, authored.power("03").amount);
             // The row after the bad one still applies, so reading does not stop at the first
             // unusable value.
             EXPECT_EQ(r.power("04").amount, 4);
         }},
        {"a negative quest count",
         [&] { QuestData d; d.Q = {{q0.id, -1, 0, true, false}}; ASSERT_TRUE(SaveSystem::save(d)); },
         [&](GameStart& r) {
             EXPECT_EQ(r.catalogue->quests()[0]->number, q0.number);
             EXPECT_TRUE(r.catalogue->quests()[0]->checkClaim);
         }},
        {"a fourth star",
         [&] { ASSERT_TRUE(SaveSystem::save(StarData{std::vector<int32_t>{1, 7, 2, 0}})); },
         [&](GameStart& r) {
             std::vector<int32_t> ratings;
             for (const test& level : r.part<StarController>("Levels").Phase) ratings.push_back(level.Star);
             // The 7 is above the three stars a level can have, so the second level stays at the
             // menu's 0 and its neighbours get their saved 1 and 2.
             EXPECT_EQ(ratings, (std::vector<int32_t>{1, 0, 2, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the files apart; in a shared one the bad weapon file of the
        // first case would be read again in the second and the damaged count would be 2.
        fixtures::TempFolder folder;
        ASSERT_TRUE(eng::setDataFolder(folder.path()));
        c.write();
        eng::log::LogCapture log;
        GameStart run;
        // No frame follows on purpose: the balance table starts with the first frame and could
        // change a costume's hit points before the check.
        run.start();
        c.check(run);
        // The file is reported as damaged although it was readable, but unlike an unreadable one
        // it is not renamed.
        EXPECT_EQ(run.part<LoadData>().damaged.size(), 1u);
        EXPECT_TRUE(log.containsError("holds a value the game cannot use"));
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_NE(entry.path().extension(), ".corrupt") << "the file stays where it is";
    }
}

}  // namespace
