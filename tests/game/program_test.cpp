// The program as a player or CI runs it: content check and headless runs.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    int code;
    std::string out;
};

/// A fresh folder of this process's own, so that test runs side by side never meet.
std::string scratch(const char* name) {
    std::string pattern = testing::TempDir() + "/" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return pattern;
}

/// Runs the program; unless the arguments name one, it gets a fresh data folder, so that
/// no run reads or leaves progress in the user's folder or another run's.
Outcome run(const std::string& args) {
    std::string all = args;
    if (args.find("--data-dir") == std::string::npos) all += " --data-dir " + scratch("rb-data");
    const std::string cmd = std::string(RAGBRAWL_BINARY_DIR) + "/ragbrawl " + all + " 2>&1";
    Outcome r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Program, ChecksContent) {
    Outcome r = run("--check-content");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("weapons: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("templates: "), std::string::npos) << r.out;
}

TEST(Program, BrokenContentStopsTheStartNamingFileAndPlace) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"templates/broken.json", R"({"components":[{"type":"NoSuchThing"}]})",
         "broken.json: /components/0/type: unknown component type \"NoSuchThing\""},
        {"templates/broken.json", "{ not json", "broken.json: not valid JSON"},
        {"battle/layers.json", R"({"ignore":[[8, 40]]})", "layers.json"},
        {"config.json", R"({"ads":{"headlessOutcome":"sometimes"}})",
         "config.json: /ads/headlessOutcome: expected \"always\", \"never\" or \"alternate\""},
    };
    for (const Case& c : cases) {
        const fs::path copy = fs::path(scratch("rb-content")) / "content";
        fs::copy(RAGBRAWL_CONTENT_DIR, copy, fs::copy_options::recursive);
        std::ofstream(copy / c.file, std::ios::trunc) << c.text;
        for (const char* mode : {"--check-content", "--headless --frames 1"}) {
            Outcome r = run(std::string("--content ") + copy.string() + " " + mode);
            EXPECT_EQ(r.code, 1) << c.file << " " << mode << "\n" << r.out;
            EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        }
    }
}

TEST(Program, HeadlessRunsOfAnEmptySceneAreRepeatable) {
    Outcome a = run("--headless --empty-scene --frames 120 --seed 5 --report");
    Outcome b = run("--headless --empty-scene --frames 120 --seed 5 --report");
    EXPECT_EQ(a.code, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"frames\":120"), std::string::npos) << a.out;
}

TEST(Program, SandboxBattleRepeatsBySeedAndReportsBothFighters) {
    const std::string args = "--headless --sandbox --seconds 8 --seed 11 --report";
    Outcome a = run(args);
    Outcome b = run(args);
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("{\"side\":\"player\""), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("{\"side\":\"enemy\""), std::string::npos) << a.out;
}

TEST(Program, SavesMoveBetweenDataFolders) {
    const std::string root = scratch("rb-saves");
    Outcome out = run("--data-dir " + root + "/a --export-saves " + root + "/backup");
    ASSERT_EQ(out.code, 0) << out.out;
    for (const char* f :
         {"Setting.dat", "Star.dat", "Weapon.dat", "Skin.dat", "Quest.dat", "Power.dat"})
        EXPECT_TRUE(std::filesystem::exists(root + "/backup/" + f)) << f;
    std::ofstream(root + "/backup/Star.dat", std::ios::trunc) << "garbage";
    Outcome in = run("--data-dir " + root + "/b --import-saves " + root + "/backup");
    EXPECT_EQ(in.code, 1) << in.out;  // one file skipped
    EXPECT_NE(in.out.find("Star.dat"), std::string::npos) << in.out;
    EXPECT_TRUE(std::filesystem::exists(root + "/b/Weapon.dat"));
    EXPECT_FALSE(std::filesystem::exists(root + "/b/Star.dat"));
}

TEST(Program, RejectsBadOptions) {
    EXPECT_EQ(run("--frames nine").code, 2);
    EXPECT_EQ(run("--no-such-option").code, 2);
    EXPECT_EQ(run("--headless --ads-outcome maybe").code, 2);
}

}  // namespace
