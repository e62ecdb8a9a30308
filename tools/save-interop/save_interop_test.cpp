// The six save files move between this game and the .NET serializer in both directions:
// files written by Mono's BinaryFormatter, as the phone game writes them, load into the
// catalogue records here field by field; files saved here read back in BinaryFormatter
// with every member in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "engine/platform/log.h"
#include "tests/saves/save_fixture.h"
#include "tools/nrbf-interop/shell.h"

namespace fs = std::filesystem;
using namespace saves_test;

namespace {

using interop::run;
using interop::shellQuote;

// Adds the C# program to the save fixture. The program is compiled once per suite, while
// SaveTest::SetUp runs again for each test.
class SaveInterop : public SaveTest {
  protected:
    static void SetUpTestSuite() {
        const std::string mcs = RAGBRAWL_MCS, mono = RAGBRAWL_MONO;
        // CMake leaves a value ending in NOTFOUND when it cannot find a program, so that counts as
        // missing, like an empty or no longer executable path. The PATH is not searched here,
        // hence the advice to run cmake again.
        if (mcs.empty() || mcs.ends_with("NOTFOUND") || mono.empty() ||
            mono.ends_with("NOTFOUND") || access(mcs.c_str(), X_OK) != 0 ||
            access(mono.c_str(), X_OK) != 0) {
            setupError_ =
                "mcs and mono are needed for this test: install the Debian packages mono-mcs "
                "and mono-runtime (scripts/setup does), then re-run cmake";
            return;
        }
        tools_ = std::make_unique<TempFolder>();
        // The assembly takes its name from this file, and the saved records refer to their classes
        // by assembly name, so the name matters.
        exe_ = (*tools_) / "Assembly-CSharp.exe";
        std::string sources;
        std::stringstream list(RAGBRAWL_SAVE_INTEROP_SOURCES);
        for (std::string src; std::getline(list, src, '|');) sources += " " + shellQuote(src);
        std::string out;
        if (run(shellQuote(mcs) + " -out:" + shellQuote(exe_) + sources, &out) != 0)
            setupError_ = "mcs failed:\n" + out;
    }
    // Removes the temporary folder at the end of the suite instead of leaving it to the
    // destruction of static objects at exit.
    static void TearDownTestSuite() { tools_.reset(); }

    // Setup errors are reported first, and FAIL returns at once, so the base fixture is prepared
    // only when the program exists. The base call is needed because this override replaces it.
    void SetUp() override {
        if (!setupError_.empty()) FAIL() << setupError_;
        SaveTest::SetUp();
    }

    // Runs the program and returns its output, errors included. The UTF-8 locale matters for texts
    // such as the accented weapon id, which are compared byte for byte. Callers that pass status
    // get the exit code, -1 if the program did not exit normally.
    static std::string mono(const std::string& args, int* status = nullptr) {
        std::string out;
        int code =
            run("LANG=C.UTF-8 " + shellQuote(RAGBRAWL_MONO) + " " + shellQuote(exe_) + " " + args,
                &out);
        if (status) *status = code;
        return out;
    }

    static inline std::string setupError_;
    static inline std::unique_ptr<TempFolder> tools_;
    static inline std::string exe_;
};

TEST_F(SaveInterop, FilesWrittenByBinaryFormatterLoadIntoTheRecords) {
    int status = 0;
    // Writes straight into the fixture's save folder, so the load calls below find the files as if
    // the game had saved them.
    std::string out = mono("write " + shellQuote(data.path()), &status);
    ASSERT_EQ(status, 0) << out;
    stars->Phase.assign(6, test{});

    // Started before the loads, so that a complaint from any of the six is caught.
    eng::log::LogCapture log;
    setting->LoadSetting();
    stars->LoadStar();
    store->Loadweapon();
    skins->LoadSkin();
    questUI->LoadQuest();
    powerUI->LoadData();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    EXPECT_FALSE(setting->Sounds);
    EXPECT_TRUE(setting->Vibration);
    EXPECT_TRUE(setting->LeftC);

    std::vector<int> ratings;
    for (const test& l : stars->Phase) ratings.push_back(l.Star);
    EXPECT_EQ(ratings, (std::vector<int>{3, 0, 2, 1, 3, 2}));

    const struct {
        size_t index;
        bool buy, use;
        float damage, skill;
    } weaponCases[] = {
        {0, true, false, 12.5f, 40.0f},
        {1, true, true, 0.1f, -3.75f},
        {2, false, false, 15.0f, 30.0f},  // not in the file: unchanged
    };
    // The third weapon is absent from the file and must keep its earlier values, which shows that
    // loading changes only the records it finds.
    for (const auto& c : weaponCases) {
        const Weapon& w = weapons[c.index];
        SCOPED_TRACE(w.id);
        EXPECT_EQ(w.checkBuy, c.buy);
        EXPECT_EQ(w.checkUse, c.use);
        EXPECT_EQ(w.damage, c.damage);
        EXPECT_EQ(w.skillDamage, c.skill);
    }

    const struct {
        size_t index;
        int hp;
        bool buy, use;
    } skinCases[] = {{0, 110, true, false}, {1, 135, true, true}, {2, 150, false, false}};
    for (const auto& c : skinCases) {
        const Cotsume& s = cotsumes[c.index];
        SCOPED_TRACE(s.id);
        EXPECT_EQ(s.HP, c.hp);
        EXPECT_EQ(s.checkBuy, c.buy);
        EXPECT_EQ(s.checkUse, c.use);
    }
    // The skin marked as used, the second one, must also become the current skin, as a pointer
    // into the cotsumes list itself and not to a copy.
    EXPECT_EQ(skins->controllerCotsume, &cotsumes[1]);

    EXPECT_EQ(quests[0].number, 10);
    EXPECT_TRUE(quests[0].checkClaim && quests[0].checkReceived);
    EXPECT_EQ(quests[0].nowDay, 4);
    EXPECT_EQ(quests[1].number, 5);
    EXPECT_TRUE(quests[1].checkClaim);
    EXPECT_FALSE(quests[1].checkReceived);

    EXPECT_EQ(powers[0].amount, 7);
    EXPECT_EQ(powers[1].amount, 0);
}

TEST_F(SaveInterop, FilesSavedHereReadInBinaryFormatter) {
    // Changes only some fields; the expected texts below also cover the untouched ones, which must
    // be saved with their fixture values.
    setting->Sounds = false;
    stars->Phase = {test{1}, test{2}, test{3}, test{0}, test{3}};
    weapons[0].checkBuy = weapons[0].checkUse = true;
    // Quotes and an accented letter in an id check the escaping as well as the encoding.
    weapons[1].id = "axe \"\u00e9\"";
    weapons[2].damage = 15.5f;
    cotsumes[1].checkBuy = cotsumes[1].checkUse = true;
    cotsumes[1].HP = 121;
    quests[1].checkClaim = true;
    powers[1].amount = 9;
    // The saves are chained with &&, so the first one that fails keeps the later ones from
    // running.
    ASSERT_TRUE(setting->SaveSetting() && stars->SaveStar() && store->SaveWeapon() &&
                skins->SaveSkin() && questUI->SaveQuest() && powerUI->SaveData());

    // Floats appear as f followed by their bits in hexadecimal, so the comparison is exact: the
    // 15.5f set above reads f41780000.
    const std::map<std::string, std::string> expected = {
        {"Setting.dat", "SettingData{sounds=false,Vibration=true,leftC=false}"},
        {"Star.dat", "StarData{Star=[1,2,3,0,3]}"},
        {"Weapon.dat",
         "WeaponData{W=[weapon{id=\"01\",checkBuy=true,checkUse=true,damage=f41200000,"
         "damageSkill=f41a00000},weapon{id=\"axe \\\"\u00e9\\\"\",checkBuy=false,checkUse=false,"
         "damage=f41400000,damageSkill=f00000000},weapon{id=\"44\",checkBuy=false,"
         "checkUse=false,damage=f41780000,damageSkill=f41f00000}]}"},
        {"Skin.dat",
         "SkinData{W=[skin{id=1,HP=100,checkBuy=false,checkUse=false},skin{id=7,HP=121,"
         "checkBuy=true,checkUse=true},skin{id=25,HP=150,checkBuy=false,checkUse=false}]}"},
        {"Quest.dat",
         "QuestData{Q=[quest{id=\"win\",number=0,nowDay=4,CheckClaim=false,"
         "CheckReceived=false},quest{id=\"spin\",number=3,nowDay=4,CheckClaim=true,"
         "CheckReceived=false}]}"},
        {"Power.dat", "PowerData{P=[power{id=\"03\",number=2},power{id=\"05\",number=9}]}"},
    };
    std::string args = "dump";
    for (const auto& [name, graph] : expected) args += " " + shellQuote(data / name);
    int status = 0;
    std::string out = mono(args, &status);
    // Not fatal, so the files that were read are still compared one by one after a bad exit
    // status.
    EXPECT_EQ(status, 0) << out;

    std::map<std::string, std::string> read = interop::dumpedFiles(out);
    for (const auto& [name, graph] : expected) {
        SCOPED_TRACE(name);
        // A file without an answer yields an empty text here and so fails against its expected
        // graph.
        EXPECT_EQ(read[name], graph);
    }
}

}  // namespace
