// Proves the binary save format against a real serializer: Mono's BinaryFormatter writes
// the six save records and our reader must load them field by field (and our writer must
// reproduce its bytes); our writer writes them and BinaryFormatter must read them back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "tools/nrbf-interop/shell.h"

namespace fs = std::filesystem;
using namespace eng::nrbf;

namespace {

using interop::run;
using interop::shellQuote;

// The library name expected in the records. It has to agree with the name of the compiled program
// below, because .NET stores the assembly's name with the classes it serializes.
const std::string kLib = libraryName("Assembly-CSharp");

// Returns an empty string when the file cannot be opened, so a missing description shows up as a
// failed comparison in the test.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compiles the C# program and lets it write its files once for the whole suite. A failure there is
// kept in setupError_ and reported by SetUp for each test, so the tests can rely on the program
// and its files being there.
class NrbfInterop : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        mcs_ = tool(RAGBRAWL_MCS, "mcs");
        mono_ = tool(RAGBRAWL_MONO, "mono");
        if (mcs_.empty() || mono_.empty()) {
            setupError_ =
                "mcs and mono are needed for this test but were not found: install the Debian "
                "packages mono-mcs and mono-runtime (scripts/setup does)";
            return;
        }
        // A writable array, not a string literal pointer, because mkdtemp replaces the X
        // characters in place.
        char pattern[] = "/tmp/nrbf-interop-XXXXXX";
        if (!mkdtemp(pattern)) {
            setupError_ = "cannot create a temporary folder";
            return;
        }
        dir_ = pattern;
        // The compiler names the assembly after its output file, so this file name must stay in
        // step with kLib.
        exe_ = dir_ / "Assembly-CSharp.exe";
        std::string sources;
        std::stringstream list(RAGBRAWL_INTEROP_SOURCES);
        // The build passes the source paths as one text separated by '|'. Each is quoted on its
        // own, so a path with spaces stays one argument.
        for (std::string src; std::getline(list, src, '|');) sources += " " + shellQuote(src);
        std::string out;
        if (run(shellQuote(mcs_) + " -out:" + shellQuote(exe_.string()) + sources, &out) != 0) {
            setupError_ = "mcs failed:\n" + out;
            return;
        }
        // The "write" mode fills the mono subfolder with the .dat files and the .txt descriptions
        // that the tests compare against.
        if (run(shellQuote(mono_) + " " + shellQuote(exe_.string()) + " write " +
                    shellQuote((dir_ / "mono").string()),
                &out) != 0) {
            setupError_ = "the C# program failed to write its files:\n" + out;
            return;
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The folder is still unset when the tools were not found, so there is nothing to remove
        // then. The error code overload keeps a failed removal from throwing.
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest leave out the test body. Missing tools
        // therefore count as failed tests, not skipped ones.
        if (!setupError_.empty()) FAIL() << setupError_;
    }

    // An unreadable file comes back as an empty vector; the tests that loop over files check for
    // that before parsing, to give a clearer failure.
    static std::vector<uint8_t> monoFile(const std::string& name) {
        auto bytes = eng::files::readAll((dir_ / "mono" / name).string());
        return bytes ? *bytes : std::vector<uint8_t>{};
    }

    // BinaryFormatter's reading of each file: file name -> description (or "ERROR ...").
    static std::map<std::string, std::string> monoDump(const std::vector<fs::path>& paths) {
        // One run of the program handles all the paths. Its exit status is not looked at here: a
        // file it gave no line for is missing from the map, and the caller has to check for that.
        std::string command = shellQuote(mono_) + " " + shellQuote(exe_.string()) + " dump";
        for (const fs::path& p : paths) command += " " + shellQuote(p.string());
        std::string out;
        run(command, &out);
        return interop::dumpedFiles(out);
    }

    // The program found when the build was configured, else the one on the PATH now.
    static std::string tool(const std::string& configured, const std::string& name) {
        // The configured path can be out of date by the time the test runs, so it is used only if
        // it is still executable.
        if (!configured.empty() && access(configured.c_str(), X_OK) == 0) return configured;
        std::string found;
        // The name goes to the shell unquoted, so it must be a plain word. The output ends in a
        // newline, which is trimmed before the path is used.
        if (run("command -v " + name, &found) != 0) return "";
        while (!found.empty() && (found.back() == '\n' || found.back() == '\r')) found.pop_back();
        return found;
    }

    // Static because GoogleTest makes a new fixture object for each test, while these values are
    // set once per suite.
    static inline std::string setupError_;
    static inline std::string mcs_;
    static inline std::string mono_;
    static inline fs::path dir_;
    static inline fs::path exe_;
};

// One file from the C# program and the class its root must have; the expected description lies
// beside it under the same name plus ".txt".
struct Sample {
    const char* file;
    const char* root;
    bool byteExact;  // the file has no shared texts, so our writer must reproduce it exactly
};

const Sample kMonoSamples[] = {
    {"Setting.dat", "SettingData", true},    {"Star.dat", "StarData", true},
    {"Weapon.dat", "WeaponData", true},      {"Skin.dat", "SkinData", true},
    {"Quest.dat", "QuestData", true},        {"Power.dat", "PowerData", true},
    {"WeaponEmpty.dat", "WeaponData", true}, {"QuestShared.dat", "QuestData", false},
    {"PowerMany.dat", "PowerData", true},    {"StarMany.dat", "StarData", true},
};

TEST_F(NrbfInterop, ReaderLoadsWhatBinaryFormatterWrites) {
    for (const Sample& s : kMonoSamples) {
        SCOPED_TRACE(s.file);
        std::vector<uint8_t> bytes = monoFile(s.file);
        ASSERT_FALSE(bytes.empty());
        std::string why;
        std::optional<Object> root = read(bytes, s.root, &why);
        ASSERT_TRUE(root) << why;
        // Compares all the fields at once, as text, with what the C# program wrote down about the
        // same object.
        EXPECT_EQ(describe(*root), slurp(dir_ / "mono" / (std::string(s.file) + ".txt")));
        EXPECT_EQ(root->libraryName(), kLib);

        // Writing must succeed for every sample, but the bytes are compared only where byteExact
        // is set. QuestShared.dat is the one sample without it.
        std::optional<std::vector<uint8_t>> again = write(*root);
        ASSERT_TRUE(again);
        if (s.byteExact) {
            EXPECT_EQ(*again, bytes) << "our writer differs from BinaryFormatter";
        }
    }
}

// The lengths the C# program writes lists of (its ListLengths).
const int kListLengths[] = {0,  1,  2,  3,  4,  5,  6,  7,   8,   9,    10,  11,
                            12, 13, 14, 15, 16, 17, 18, 19,  20,  31,   32,  33,
                            63, 64, 65, 128, 129, 1024, 1025};

// The spare room of a list's backing array is part of the file: our writer must size it as
// the serializer does at every length, or its files differ from the game's.
TEST_F(NrbfInterop, ListsOfEveryLengthAreWrittenByteForByte) {
    for (int n : kListLengths) {
        // Star lists hold plain integers and Power lists hold objects, so both kinds of backing
        // array are covered. A .NET list filled item by item doubles its room from 4, so 32 items
        // fit in 32 slots while 33 take 64; the lengths sit on both sides of such steps.
        for (const char* record : {"Star", "Power"}) {
            const std::string file = std::string(record) + "Length" + std::to_string(n) + ".dat";
            SCOPED_TRACE(file);
            std::vector<uint8_t> bytes = monoFile(file);
            ASSERT_FALSE(bytes.empty());
            std::string why;
            std::optional<Object> root = read(bytes, std::string(record) + "Data", &why);
            ASSERT_TRUE(root) << why;
            std::optional<std::vector<uint8_t>> again = write(*root);
            ASSERT_TRUE(again);
            EXPECT_EQ(*again, bytes) << "our writer differs from BinaryFormatter";
        }
    }
}

// Checks the typed accessors on known values, where the test above compares whole descriptions.
TEST_F(NrbfInterop, ReaderTypesMatchTheRecords) {
    auto power = read(monoFile("Power.dat"), "PowerData");
    ASSERT_TRUE(power);
    const List* p = power->getList("P");
    ASSERT_TRUE(p);
    // Fatal, because the next lines index the first item.
    ASSERT_EQ(p->size(), 1u);
    EXPECT_EQ(p->elementType(), Type::object("power", kLib));
    const Object* first = p->items()[0].asObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->getString("id"), "03");
    EXPECT_EQ(first->getInt("number"), 7);

    auto weapons = read(monoFile("Weapon.dat"), "WeaponData");
    ASSERT_TRUE(weapons);
    const Object* w = weapons->getList("W")->items()[1].asObject();
    // Exact comparison is right here: the file holds the 32-bit float itself, so 0.1f must come
    // back with the same bits.
    EXPECT_EQ(w->getFloat("damage"), 0.1f);
    EXPECT_EQ(w->getFloat("damageSkill"), -3.75f);
    EXPECT_EQ(w->getBool("checkUse"), false);

    auto shared = read(monoFile("QuestShared.dat"), "QuestData");
    ASSERT_TRUE(shared);
    const auto& q = shared->getList("Q")->items();
    EXPECT_EQ(*q[1].asObject()->getString("id"), "daily");
    // A null text is still a member of the record: find returns it, and it holds null, which
    // differs from an absent member or an empty text.
    EXPECT_TRUE(q[2].asObject()->find("id")->isNull());

    // A root of another class is no record.
    eng::log::LogCapture capture;
    // The capture above must already exist when this read runs, since the next line looks for the
    // class actually found, PowerData, in the logged error.
    EXPECT_FALSE(read(monoFile("Power.dat"), "QuestData"));
    EXPECT_TRUE(capture.containsError("PowerData"));
}

// Builds one weapon record. The member names are those the C# class uses, so damageSkill and
// checkBuy must keep this spelling.
Object weapon(const char* id, bool buy, bool use, float damage, float skill) {
    return Object("weapon", kLib)
        .add("id", id)
        .add("checkBuy", buy)
        .add("checkUse", use)
        .add("damage", damage)
        .add("damageSkill", skill);
}

// The six records as the save system will map them, built here from the value model alone.
std::vector<std::pair<std::string, Object>> ourGraphs() {
    std::vector<std::pair<std::string, Object>> out;
    out.emplace_back("Setting.dat", Object("SettingData", kLib)
                                        .add("sounds", false)
                                        .add("Vibration", true)
                                        .add("leftC", false));
    List stars = List::of(Kind::Int32);
    for (int32_t s : {1, 3, 3, 0, 2, 1, 0, 3, 2}) stars.add(s);
    out.emplace_back("Star.dat", Object("StarData", kLib).add("Star", stars));

    List weapons = List::ofObjects("weapon", kLib);
    weapons.add(weapon("01", true, true, 15.0f, 55.5f));
    // Hard values on purpose: a letter outside ASCII, a negative zero, which an ordinary
    // comparison cannot tell from zero, and a very small float.
    weapons.add(weapon("katana \u00e9", false, false, -0.0f, 1e-30f));
    // A null item still needs the element class, so it is typed as a weapon of the same library.
    weapons.add(Value::null(Type::object("weapon", kLib)));
    out.emplace_back("Weapon.dat", Object("WeaponData", kLib).add("W", weapons));

    List skins = List::ofObjects("skin", kLib);
    // The HP values go up to 2000000008, close to the 32-bit limit of 2147483647 without passing
    // it.
    for (int32_t i = 0; i < 9; ++i)
        skins.add(Object("skin", kLib)
                      .add("id", i * 10)
                      .add("HP", 2000000000 + i)
                      .add("checkBuy", i % 2 == 0)
                      .add("checkUse", i == 4));
    out.emplace_back("Skin.dat", Object("SkinData", kLib).add("W", skins));

    List quests = List::ofObjects("quest", kLib);
    // This quest has a null id and the next one an empty id; the two must stay distinct when read
    // back.
    quests.add(Object("quest", kLib)
                   .add("id", Value::null(Type::of(Kind::String)))
                   .add("number", -1)
                   .add("nowDay", 365)
                   .add("CheckClaim", true)
                   .add("CheckReceived", false));
    quests.add(Object("quest", kLib)
                   .add("id", "")
                   .add("number", 4)
                   .add("nowDay", 0)
                   .add("CheckClaim", false)
                   .add("CheckReceived", true));
    out.emplace_back("Quest.dat", Object("QuestData", kLib).add("Q", quests));

    List powers = List::ofObjects("power", kLib);
    // 300 items do not fit a one-byte count, and each has a different id, p0 to p299, so lost or
    // swapped items would show.
    for (int32_t i = 0; i < 300; ++i)
        powers.add(Object("power", kLib).add("id", "p" + std::to_string(i)).add("number", i));
    out.emplace_back("Power.dat", Object("PowerData", kLib).add("P", powers));
    // An empty list here and a null list in the next record are separate cases and must not be
    // read back as the same thing.
    out.emplace_back("PowerEmpty.dat",
                     Object("PowerData", kLib).add("P", List::ofObjects("power", kLib)));
    out.emplace_back("StarNull.dat",
                     Object("StarData", kLib).add("Star", Value::null(Type::listOf(Kind::Int32))));
    return out;
}

// Takes the opposite direction: writes all the graphs first, has BinaryFormatter read them in a
// single run, then compares its description of each with our own.
TEST_F(NrbfInterop, BinaryFormatterReadsWhatOurWriterWrites) {
    fs::create_directories(dir_ / "ours");
    std::vector<fs::path> paths;
    auto graphs = ourGraphs();
    for (const auto& [name, graph] : graphs) {
        auto bytes = write(graph);
        ASSERT_TRUE(bytes) << name;
        paths.push_back(dir_ / "ours" / name);
        ASSERT_TRUE(eng::files::writeAtomic(paths.back().string(), *bytes));
    }
    std::map<std::string, std::string> dump = monoDump(paths);
    for (const auto& [name, graph] : graphs) {
        SCOPED_TRACE(name);
        // Checked before the lookup below, because indexing the map with a missing name would add
        // an empty entry and hide that no answer came.
        ASSERT_TRUE(dump.count(name)) << "no answer from BinaryFormatter";
        EXPECT_EQ(dump[name], describe(graph));
    }
}

}  // namespace
