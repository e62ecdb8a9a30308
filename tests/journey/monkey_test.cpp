// Random input over every way the game starts: the program must not crash, trip the
// sanitizers or log an error line, and every save file it leaves must load afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Seconds of game time a run plays: long enough to wander through screens and a battle.
constexpr int kSeconds = 20;

struct Start {
    std::string name;     // for the test's name
    std::string options;  // what the program starts with
    uint64_t seed;
};
void PrintTo(const Start& s, std::ostream* os) {
    *os << s.options << " --seed " << s.seed;
}

/// The ways to start: the game itself, each battle, and each screen the content holds.
std::vector<Start> starts() {
    std::vector<std::pair<std::string, std::string>> ways = {
        {"Game", ""}, {"Sandbox", "--sandbox --enemies 3"}, {"Level1", "--level 1"},
        {"Survival", "--survival"}, {"Pvp", "--pvp"}};
    std::vector<std::string> screens;
    for (const auto& e : fs::directory_iterator(std::string(RAGBRAWL_CONTENT_DIR) + "/templates/screens"))
        if (e.path().extension() == ".json") screens.push_back(e.path().stem().string());
    std::sort(screens.begin(), screens.end());
    for (const std::string& s : screens) {
        std::string name = "Screen_" + s;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c) && c != '_'; }, '_');
        ways.emplace_back(name, "--screen " + s);
    }
    std::vector<Start> all;
    for (const auto& [name, options] : ways)
        for (uint64_t seed : {1, 2, 3}) all.push_back({name, options, seed});
    return all;
}

/// The last line of `out` that reads as a JSON object with `key`.
nlohmann::json lastJsonWith(const std::string& out, const std::string& key) {
    std::istringstream in(out);
    nlohmann::json found;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("{")) continue;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains(key)) found = std::move(j);
    }
    return found;
}

class Monkey : public ::testing::TestWithParam<Start> {};

TEST_P(Monkey, PlaysWithoutACrashAnErrorLineOrASaveThatNoLongerLoads) {
    const Start& s = GetParam();
    fixtures::TempFolder data, backup;
    const fixtures::Outcome run = fixtures::ragbrawl(
        "--headless --data-dir " + data.path() + " " + s.options + " --monkey " +
        std::to_string(kSeconds) + " --seed " + std::to_string(s.seed));
    for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer"})
        EXPECT_EQ(run.out.find(report), std::string::npos) << report << "\n" << run.out;
    ASSERT_EQ(run.code, 0) << run.out;
    const nlohmann::json summary = lastJsonWith(run.out, "monkey");
    ASSERT_TRUE(summary.is_object()) << "no summary line\n" << run.out;
    const nlohmann::json& m = summary["monkey"];
    EXPECT_EQ(m["errorLines"], 0) << m.dump();
    // A screen may have nothing to press yet (no quest finished); keys are always held.
    EXPECT_GT(m["taps"].get<int>() + m["drags"].get<int>() + m["keyHolds"].get<int>(), 0)
        << "the monkey did nothing";

    // Whatever was saved loads, as the next start and an export read it.
    for (const auto& e : fs::directory_iterator(data.path()))
        EXPECT_NE(e.path().extension(), ".corrupt") << e.path() << " was moved aside";
    const fixtures::Outcome check =
        fixtures::ragbrawl("--data-dir " + data.path() + " --export-saves " + backup.path());
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(check.out.find("does not load"), std::string::npos) << check.out;
}

INSTANTIATE_TEST_SUITE_P(Starts, Monkey, ::testing::ValuesIn(starts()), [](const auto& info) {
    return info.param.name + "_seed" + std::to_string(info.param.seed);
});

}  // namespace
