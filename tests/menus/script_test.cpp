// The shipped menu scripts played by the program itself on one data folder, as a player
// starting the game twice.
#include <gtest/gtest.h>

#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Builds the argument string for one run. The script path comes last, so a caller can append
// further options, as the seeded test below does.
std::string play(const std::string& data, const char* script) {
    return "--headless --data-dir " + data + " --script " + RAGBRAWL_SOURCE_DIR +
           "/content/scripts/" + script;
}

TEST(MenuScripts, SoundTurnedOffStaysOffAfterARestart) {
    // Both runs share this folder, so the second can know the setting only through what the first
    // stored there.
    fixtures::TempFolder data;
    fixtures::Outcome first = fixtures::ragbrawl(play(data.path(), "settings_sound_off.script"));
    EXPECT_EQ(first.code, 0) << first.out;
    fixtures::Outcome second = fixtures::ragbrawl(play(data.path(), "settings_sound_stays_off.script"));
    EXPECT_EQ(second.code, 0) << second.out;
}

TEST(MenuScripts, FromHomeToLevelOneAndBackHome) {
    fixtures::TempFolder data;
    const fixtures::Outcome run = fixtures::ragbrawl(play(data.path(), "home_level1_home.script"));
    EXPECT_EQ(run.code, 0) << run.out;
}

TEST(MenuScripts, LevelOneWonPaysItsCoinsAndShowsItsStarsOnLevelSelect) {
    fixtures::TempFolder data;
    // The leading space keeps the option apart from the script path; the fixed seed keeps the
    // fight from depending on chance.
    const fixtures::Outcome run =
        fixtures::ragbrawl(play(data.path(), "level1_won.script") + " --seed 1");
    EXPECT_EQ(run.code, 0) << run.out;
}

TEST(MenuScripts, FromHomeToSurvivalAndTwoPlayersAndBackHome) {
    fixtures::TempFolder data;
    const fixtures::Outcome run = fixtures::ragbrawl(play(data.path(), "home_survival_pvp_home.script"));
    EXPECT_EQ(run.code, 0) << run.out;
    // A zero exit code alone is not enough here: the output must also be free of the lower-case
    // word.
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
}

TEST(MenuScripts, TheGameStartsOnItsHomeScreenWithoutErrors) {
    fixtures::TempFolder data;
    const fixtures::Outcome run =
        fixtures::ragbrawl("--headless --frames 30 --data-dir " + data.path());
    EXPECT_EQ(run.code, 0) << run.out;
    // Leaving out the first letter matches both Error and error.
    EXPECT_EQ(run.out.find("rror"), std::string::npos) << run.out;
}

}  // namespace
