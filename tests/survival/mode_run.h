#pragma once
// A mode started as a player's shell starts it, headless with the autopilot playing, in a
// data folder of its own: the run's one-line JSON report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace modetest {

/// `ragbrawl --headless OPTION --seconds SECONDS --report --seed SEED`'s report; null (and a
/// test failure naming what it printed) when the run fails.
inline nlohmann::json runReport(const std::string& option, int seconds, int seed) {
    fixtures::TempFolder data;
    const fixtures::Outcome out = fixtures::ragbrawl(
        "--headless " + option + " --seconds " + std::to_string(seconds) + " --report --seed " +
        std::to_string(seed) + " --data-dir " + data.path());
    EXPECT_EQ(out.code, 0) << out.out;
    const size_t line = out.out.rfind("\n{");
    if (out.code != 0 || line == std::string::npos) return nullptr;
    return nlohmann::json::parse(out.out.substr(line + 1), nullptr, false);
}

}  // namespace modetest
