// Long play: `--survival --play-on` and `--level N --play-on` keep playing after each
// battle's end, through the popups' own buttons, so that an hour of game time is an hour
// of battles.
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/survival/mode_run.h"

namespace {

TEST(PlayOnTest, SurvivalPlaysOnThroughTheRevivalAndTheReloadButtons) {
    // Without it the autopilot's first battle is lost in well under a minute and the loss
    // popup stands for the rest of the run.
    const nlohmann::json report = modetest::runReport("--survival --play-on", 300, 1);
    ASSERT_TRUE(report.is_object());
    const auto& on = report.at("playOn");
    const int battles = on.at("battles"), revivals = on.at("revivals"),
              reloads = on.at("reloads"), stuck = on.at("stuck");
    EXPECT_GE(battles, 3);
    EXPECT_GE(revivals, 2);
    // Every battle after the first began with a press that clicked.
    EXPECT_EQ(reloads + stuck, battles - 1);
    EXPECT_EQ(on.at("missed"), 0);
    // The kills of every battle, the running one's among them.
    EXPECT_GT(on.at("kills").get<float>(), report.at("survival").at("kills").get<float>());
}

TEST(PlayOnTest, ALevelPlaysOnThroughItsPopupsAndTheLevelSelect) {
    // Each popup's press starts a battle that the autopilot fights as it fought the first
    // (one it stopped fighting, its fighter standing, would stand for ever): level 1 is won
    // and left for the next level, through the level select and into the next tier; level
    // 45, the last, is lost and won by turns, reloaded, revived and played again.
    struct Case {
        int start, seconds;
        int leastWins, leastReloads, leastLevel;  // the level played at the end
    };
    for (const Case& c : {Case{1, 300, 8, 0, 10}, Case{45, 400, 2, 2, 45}}) {
        SCOPED_TRACE(c.start);
        const nlohmann::json report = modetest::runReport(
            "--level " + std::to_string(c.start) + " --play-on", c.seconds, 1);
        ASSERT_TRUE(report.is_object());
        const auto& on = report.at("playOn");
        const int battles = on.at("battles"), wins = on.at("wins"),
                  reloads = on.at("reloads"), stuck = on.at("stuck");
        EXPECT_GE(wins, c.leastWins);
        EXPECT_GE(reloads, c.leastReloads);
        EXPECT_EQ(wins + reloads + stuck, battles - 1);
        EXPECT_EQ(on.at("missed"), 0);
        EXPECT_GE(report.at("adventure").at("level").get<int>(), c.leastLevel);
        EXPECT_GT(on.at("kills").get<float>(), report.at("adventure").at("kills").get<float>());
    }
}

TEST(PlayOnTest, GoesOnlyWithAHeadlessSurvivalOrLevel) {
    for (const char* args : {"--headless --play-on --seconds 1", "--headless --sandbox --play-on",
                             "--headless --pvp --play-on",
                             "--headless --survival --play-on --monkey 1",
                             "--survival --play-on", "--level 1 --play-on"}) {
        SCOPED_TRACE(args);
        fixtures::TempFolder data;
        const fixtures::Outcome out =
            fixtures::ragbrawl(std::string(args) + " --data-dir " + data.path());
        EXPECT_EQ(out.code, 2) << out.out;
        EXPECT_NE(out.out.find("--play-on"), std::string::npos) << out.out;
    }
}

}  // namespace
