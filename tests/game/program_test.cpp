// The program as a player or CI runs it: content check and headless runs.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/fixtures/run_program.h"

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

// The usage names the designers' tools too, and each, named without its arguments,
// answers with a usage of its own.
TEST(Program, HelpNamesEveryCommand) {
    const Outcome help = run("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* tool : {"--balance", "--balance-merge", "--fetch-table"}) {
        EXPECT_NE(help.out.find(std::string("ragbrawl ") + tool + " "), std::string::npos)
            << tool << " is missing from:\n"
            << help.out;
        const fixtures::Outcome alone = fixtures::ragbrawl(tool);
        EXPECT_EQ(alone.code, 2) << tool;
        const size_t usage = alone.out.find("usage: ");
        EXPECT_NE(usage, std::string::npos) << alone.out;
        EXPECT_NE(alone.out.find(std::string("ragbrawl ") + tool + " ", usage), std::string::npos)
            << alone.out;
    }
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
        {"config.json", R"({"ads":{"videoSeconds":0}})",
         "config.json: /ads/videoSeconds: expected a positive number"},
        {"config.json", R"({"ads":{"videoSeconds":-3}})",
         "config.json: /ads/videoSeconds: expected a positive number"},
        {"levels/levels.json", R"({"tiers": []})", "levels.json: tiers: expected five tiers"},
    };
    for (const Case& c : cases) {
        const fs::path copy = fs::path(scratch("rb-content")) / "content";
        fs::copy(RAGBRAWL_CONTENT_DIR, copy, fs::copy_options::recursive);
        std::ofstream(copy / c.file, std::ios::trunc) << c.text;
        // The sandbox makes no level battles, yet checks all the content as the game does.
        for (const char* mode :
             {"--check-content", "--headless --frames 1", "--headless --sandbox --frames 1"}) {
            Outcome r = run(std::string("--content ") + copy.string() + " " + mode);
            EXPECT_EQ(r.code, 1) << c.file << " " << mode << "\n" << r.out;
            EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        }
    }
}

// The empty scene, for start-up measurements, shows nothing and so reads no content.
TEST(Program, AnEmptySceneStartsWithoutReadingTheContent) {
    const std::string nowhere = scratch("rb-content") + "/no-such-content";
    Outcome r = run("--content " + nowhere + " --headless --empty-scene --frames 2 --report");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("{\"frames\":2,"), std::string::npos) << r.out;
    EXPECT_EQ(run("--content " + nowhere + " --headless --frames 2").code, 1);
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

/// A sandbox run's report and, from the scene dump at its end, the battle camera's targets
/// and where the fighters are.
struct Battle {
    nlohmann::json fighters;
    nlohmann::json cameraTargets;
    std::map<std::string, float> heightOf;  // "Player", "Enemy": the lowest such fighter's y
};

Battle battle(const std::string& args) {
    constexpr std::string_view kCamera = "+ MultipleTargetsCamera ";
    Outcome r = run("--headless --sandbox --report --dump-scene " + args);
    EXPECT_EQ(r.code, 0) << r.out;
    Battle b;
    std::istringstream lines(r.out);
    const std::regex fighter(R"(^  (Player|Enemy) \[.*\] at \(([-0-9.e]+), ([-0-9.e]+)\)$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (line.starts_with("{\"frames\"")) {
            b.fighters = nlohmann::json::parse(line)["fighters"];
        } else if (auto at = line.find(kCamera); at != std::string::npos) {
            b.cameraTargets = nlohmann::json::parse(line.substr(at + kCamera.size()))["targets"];
        } else if (std::regex_match(line, m, fighter)) {
            const float y = std::stof(m[3]);
            auto [it, fresh] = b.heightOf.emplace(m[1], y);
            if (!fresh) it->second = std::min(it->second, y);
        }
    }
    EXPECT_TRUE(b.fighters.is_array()) << r.out;
    EXPECT_TRUE(b.cameraTargets.is_array()) << r.out;
    return b;
}

// Whatever the fighters do, the report must tell the battle as it was: a head hit is also
// a hit, a fighter with no hit points left died, and the camera follows only the living.
TEST(Program, SandboxReportTellsHitsDeathsAndTheCameraAsTheBattleWent) {
    bool bodyHits = false, deaths = false;
    for (const char* args : {"--seconds 8 --seed 11", "--seconds 20 --seed 1",
                             "--seconds 20 --seed 2 --enemies 3"}) {
        SCOPED_TRACE(args);
        const Battle b = battle(args);
        int living = 0;
        for (const auto& f : b.fighters) {
            SCOPED_TRACE(f.dump());
            EXPECT_LE(f["headHits"].get<int>(), f["hits"].get<int>());
            bodyHits |= f["hits"].get<int>() > f["headHits"].get<int>();
            if (f["HP"].get<float>() <= 0) {
                EXPECT_TRUE(f["died"].get<bool>());
            }
            deaths |= f["died"].get<bool>();
            living += !f["died"].get<bool>();
        }
        for (const auto& t : b.cameraTargets) EXPECT_FALSE(t.is_null()) << "a target is gone";
        EXPECT_EQ(static_cast<int>(b.cameraTargets.size()), living) << b.cameraTargets.dump();
    }
    // Without these the checks above would hold of any report.
    EXPECT_TRUE(bodyHits) << "no run had a hit off the head";
    EXPECT_TRUE(deaths) << "no run had a death";
}

// Which layers meet is the content's choice: an arena the fighters' layers are told to
// ignore lets them fall through its floor.
TEST(Program, TheLayerFileDecidesWhatMeets) {
    namespace fs = std::filesystem;
    const fs::path copy = fs::path(scratch("rb-content")) / "content";
    fs::copy(RAGBRAWL_CONTENT_DIR, copy, fs::copy_options::recursive);
    const fs::path layers = copy / "battle" / "layers.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(layers));
    const int arena = 6;  // floor and walls
    for (int other = 0; other < 32; ++other) j["ignore"].push_back({arena, other});
    std::ofstream(layers, std::ios::trunc) << j.dump();
    // A steering enemy sets its velocity every step and so never falls: this copy's enemy
    // does not steer, so that what falls shows what the layer file lets meet.
    const fs::path enemy = copy / "templates" / "fighters" / "computer_enemy.json";
    nlohmann::json e = nlohmann::json::parse(std::ifstream(enemy));
    nlohmann::json& parts = e["components"];
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const nlohmann::json& c) { return c["type"] == "AI"; }),
                parts.end());
    std::ofstream(enemy, std::ios::trunc) << e.dump();

    struct Case {
        std::string content;
        bool onTheFloor;
    } cases[] = {{"", true}, {"--content " + copy.string(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const Battle b = battle("--seconds 3 --seed 1 " + c.content);
        ASSERT_EQ(b.heightOf.size(), 2u);
        for (const auto& [name, y] : b.heightOf) {
            // The floor's top is at y = -4; a fighter that fell for seconds is far below.
            if (c.onTheFloor)
                EXPECT_GT(y, -4.5f) << name;
            else
                EXPECT_LT(y, -10.0f) << name;
        }
    }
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
