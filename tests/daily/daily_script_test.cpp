// The shipped daily-gift scripts played by the program itself on two dates in a row, as a
// player claiming days 1 and 2 would; a third run finds weapon "03" owned from its file,
// and a fourth finds it owned in the weapon store.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "progression/save_system.h"
#include "shop/daily_gift.h"
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using fixtures::Outcome;
using fixtures::ragbrawl;

TEST(DailyScript, ClaimsDaysOneAndTwoAndTheWeaponIsOwnedAfterARestart) {
    fixtures::TempFolder data;
    const std::string scripts = std::string(RAGBRAWL_SOURCE_DIR) + "/content/scripts/";
    struct Run {
        const char *screen, *date, *script;
    };
    // The order is part of the test: the runs are separate processes sharing one data folder, so
    // each sees what the earlier ones saved. The third repeats the second's date, and the stored
    // count must still be 2 at the end.
    for (const Run& r : {Run{"daily", "2027-01-01", "daily_claim_day1.script"},
                         Run{"daily", "2027-01-02", "daily_claim_day2.script"},
                         Run{"daily", "2027-01-02", "daily_weapon_owned.script"},
                         Run{"store", "2027-01-03", "daily_weapon_in_store.script"}}) {
        const Outcome run = ragbrawl(std::string("--headless --screen ") + r.screen + " --data-dir " +
                                     data.path() + " --date " + r.date + " --script " + scripts +
                                     r.script);
        // Stops at the first failed run, since the later scripts rely on what it should have
        // saved.
        ASSERT_EQ(run.code, 0) << r.script << "\n" << run.out;
    }
    // The test's own process now opens the folder that the programs wrote to, and reads it through
    // the game's classes.
    ASSERT_TRUE(eng::setDataFolder(data.path()));
    EXPECT_EQ(eng::Preferences().getInt(prefkey::DailyGiftDay), 2);
    EXPECT_EQ(eng::Preferences().getString(prefkey::DailyGiftDate), "2027-01-02");
    std::optional<WeaponData> saved = SaveSystem::LoadWeapon();
    ASSERT_TRUE(saved);
    int owned = 0;
    // Each match adds 1: "23" from day 1 and "03" from day 2, if marked as bought.
    for (const weapon& w : saved->W) owned += (w.id == "23" || w.id == "03") && w.checkBuy;
    EXPECT_EQ(owned, 2);
    eng::resetDataFolder();
}

TEST(DailyScript, TheContentCheckSumsTheCalendarUp) {
    const Outcome run = ragbrawl("--check-content");
    ASSERT_EQ(run.code, 0) << run.out;
    // The kinds add up to the total, 5 + 2 + 4 + 4 = 15. The newlines at both ends pin the whole
    // line, so extra text on it would fail.
    EXPECT_NE(run.out.find("\ndaily gifts: 15 days (5 weapons, 2 costumes, 4 power-ups, 4 of coins)\n"),
              std::string::npos)
        << run.out;
}

TEST(DailyScript, ADateThatIsNoDayIsAUsageError) {
    // Three ways to be wrong: a well-formed date that does not exist, since February 2027 has 28
    // days; a word; and a real day without its zero padding.
    for (const char* date : {"2027-02-30", "tomorrow", "2027-1-2"}) {
        const Outcome run = ragbrawl(std::string("--headless --screen daily --date ") + date);
        EXPECT_EQ(run.code, 2) << date;
        EXPECT_NE(run.out.find("--date takes a day as YYYY-MM-DD"), std::string::npos) << run.out;
    }
}

}  // namespace
