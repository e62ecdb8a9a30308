// `--survival` as a player's shell starts it, headless with the autopilot playing: the run's
// report names the mode's wave, kills and coins, the coins being the kill bracket's reward.
#include "modes/survival/local_for_survival.h"
#include "tests/survival/mode_run.h"

namespace {

TEST(SurvivalRunTest, TheReportCountsWaveKillsAndTheirReward) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const nlohmann::json report = modetest::runReport("--survival", 40, seed);
        ASSERT_TRUE(report.is_object());
        const auto& s = report.at("survival");
        EXPECT_EQ(s.at("mode"), "survival");
        EXPECT_GE(s.at("wave").get<int>(), 1);
        const float kills = s.at("kills").get<float>();
        EXPECT_GE(kills, 1);
        EXPECT_FLOAT_EQ(s.at("coins").get<float>(), LocalForSurvival::reward(kills, 0));
        // Every fighter the battle created is in the report: the player and at least one enemy.
        EXPECT_GE(report.at("fighters").size(), 2u);
    }
}

}  // namespace
