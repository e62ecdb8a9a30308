// `--pvp` as a player's shell starts it, headless with the autopilot playing: a round ends
// with a winner named in the report, with what each player landed.
#include "tests/survival/mode_run.h"

namespace {

TEST(PvpRunTest, ARoundEndsWithAWinnerNamed) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const nlohmann::json report = modetest::runReport("--pvp", 60, seed);
        ASSERT_TRUE(report.is_object());
        const auto& p = report.at("pvp");
        EXPECT_EQ(p.at("result"), "over");
        const int winner = p.at("winner").get<int>();
        ASSERT_TRUE(winner == 1 || winner == 2) << p.dump();
        // The loser is the fighter that died.
        bool loserDied = false;
        for (const auto& f : report.at("fighters"))
            if (f.at("side") == (winner == 1 ? "player2" : "player")) loserDied = f.at("died");
        EXPECT_TRUE(loserDied) << report.dump();
        const auto& landed = p.at("players");
        ASSERT_EQ(landed.size(), 2u);
        EXPECT_GT(landed[winner - 1].at("hits").get<int>(), 0);
    }
}

}  // namespace
