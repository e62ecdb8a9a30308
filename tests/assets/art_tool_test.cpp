// The art tool runs in everyone's build while the catalogue is being edited by hand: a
// broken or oddly shaped catalogue must never fail the build, and costume names must steer
// each costume to the matching look without two costumes ever sharing one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(RAGBRAWL_BINARY_DIR) / "tools/ragbrawl_art";

class ArtTool : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("ragbrawl_art_test_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "catalogue");
    }
    void TearDown() override { fs::remove_all(root_); }

    void writeCatalogue(const std::string& file, const std::string& text) {
        std::ofstream(root_ / "catalogue" / file) << text;
    }

    // Runs the tool into `out` (a folder under the test's root); returns its exit status.
    int run(const std::string& out, const std::string& only, bool withCatalogue = true) {
        std::string command =
            "\"" + kTool.string() + "\" --out \"" + (root_ / out).string() + "\" --only " + only;
        if (withCatalogue) command += " --catalogue \"" + (root_ / "catalogue").string() + "\"";
        command += " 2>\"" + (root_ / "stderr.txt").string() + "\"";
        return std::system(command.c_str());
    }

    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_;
};

TEST_F(ArtTool, UnreadableCatalogueFallsBackToBuiltInTables) {
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"half-written\": [", "[{\"id\": \"x\"}"},        // not JSON at all
        {"{\"weapons\": 3}", "[1, 2, {\"id\": \"seven\"}]"},  // JSON, but not records
    };
    for (const auto& [weapons, costumes] : cases) {
        SCOPED_TRACE(weapons);
        writeCatalogue("weapons.json", weapons);
        writeCatalogue("costumes.json", costumes);
        fs::remove_all(root_ / "out");
        ASSERT_EQ(run("out", "costumes/7/"), 0) << read(root_ / "stderr.txt");
        EXPECT_TRUE(fs::exists(root_ / "out/costumes/7/Head.png"));
        EXPECT_TRUE(fs::exists(root_ / "out/manifest.txt"));
    }
}

TEST_F(ArtTool, UnknownWeaponAssetIsReportedWithoutFailing) {
    writeCatalogue("weapons.json", R"([{"id": "01", "assetName": "banana_gun"}])");
    ASSERT_EQ(run("out", "weapons/sword"), 0);
    EXPECT_NE(read(root_ / "stderr.txt").find("banana_gun"), std::string::npos);
    EXPECT_TRUE(fs::exists(root_ / "out/weapons/sword_held.png"));
}

TEST_F(ArtTool, CostumeNamesChooseTheLookAndNeverShareIt) {
    // Without a catalogue, costume 4 is the pirate.
    ASSERT_EQ(run("plain", "costumes/", false), 0);
    const std::string pirate = read(root_ / "plain/costumes/4/Head.png");
    ASSERT_FALSE(pirate.empty());

    // Records may also sit under a key; names match whole words, in any case.
    writeCatalogue("costumes.json", R"({"costumes": [
        {"id": 7, "nameCotsume": "Dread PIRATE"},
        {"id": 9, "nameCotsume": "Pirate"},
        {"id": 4, "nameCotsume": "Lumberjack"}]})");
    ASSERT_EQ(run("named", "costumes/"), 0) << read(root_ / "stderr.txt");
    EXPECT_EQ(read(root_ / "named/costumes/7/Head.png"), pirate);
    EXPECT_NE(read(root_ / "named/costumes/9/Head.png"), pirate);  // the pirate look is taken
    EXPECT_NE(read(root_ / "named/costumes/4/Head.png"), pirate);
    // Every costume still looks different from every other.
    std::set<std::string> heads;
    for (int id = 1; id <= 60; ++id)
        heads.insert(read(root_ / "named/costumes" / std::to_string(id) / "Head.png"));
    EXPECT_EQ(heads.size(), 60u);
}

// A record still being written may have no display name yet: its asset name steers it.
TEST_F(ArtTool, CostumeWithoutDisplayNameIsSteeredByItsAssetName) {
    ASSERT_EQ(run("plain", "costumes/4/", false), 0);
    const std::string pirate = read(root_ / "plain/costumes/4/Head.png");
    ASSERT_FALSE(pirate.empty());
    const char* records[] = {
        R"([{"id": 7, "assetName": "pirate"}])",
        R"([{"id": 7, "nameCotsume": "", "assetName": "Pirate"}])",
        R"([{"id": 7, "nameCotsume": 3, "assetName": "pirate"}])",
    };
    int n = 0;
    for (const char* costumes : records) {
        SCOPED_TRACE(costumes);
        writeCatalogue("costumes.json", costumes);
        const std::string out = "out" + std::to_string(n++);
        ASSERT_EQ(run(out, "costumes/7/"), 0) << read(root_ / "stderr.txt");
        EXPECT_EQ(read(root_ / out / "costumes/7/Head.png"), pirate);
    }
}

}  // namespace
