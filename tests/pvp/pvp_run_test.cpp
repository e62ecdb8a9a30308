// `--pvp` as a player's shell starts it, headless with the autopilot playing: a round ends
// with a winner named in the report, with what each player landed.
#include <fstream>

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

TEST(PvpRunTest, EachPlayersThrowIsCountedInTheReport) {
    // Player 1 throws with E and player 2 with O, together once both hold their weapons;
    // nothing else is pressed.
    fixtures::TempFolder data;
    const std::string script = data.path() + "/throws.script";
    std::ofstream(script) << "wait 2\nhold key E O 0.1\nwait 0.5\n";
    const fixtures::Outcome out = fixtures::ragbrawl("--headless --pvp --seed 1 --report --script " +
                                                     script + " --data-dir " + data.path());
    ASSERT_EQ(out.code, 0) << out.out;
    const nlohmann::json report =
        nlohmann::json::parse(out.out.substr(out.out.rfind("\n{") + 1), nullptr, false);
    ASSERT_TRUE(report.is_object()) << out.out;
    for (const auto& f : report.at("fighters")) {
        SCOPED_TRACE(f.dump());
        EXPECT_EQ(f.at("throws"), 1);
        EXPECT_EQ(f.at("weapon"), "");
    }
}

}  // namespace
