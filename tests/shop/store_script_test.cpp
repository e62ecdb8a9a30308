// The shipped store and wheel scripts played by the program itself, as `--screen NAME
// --script` runs them: what they buy and win is in the save files and the wallet after.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using fixtures::Outcome;

// Joins the command line for one run. The script comes from the source tree by its full path, and
// `extra` adds options such as a fixed seed.
Outcome play(const std::string& screen, const std::string& script, const std::string& data,
             const std::string& extra = "") {
    return fixtures::ragbrawl("--headless --screen " + screen + " --data-dir " + data + " " + extra +
                              " --script " + RAGBRAWL_SOURCE_DIR + "/content/scripts/" + script);
}

class StoreScript : public ::testing::Test {
  protected:
    // This process and the program use the same folder: the test prepares the wallet before the
    // run and reads the results from the files after it.
    void SetUp() override { ASSERT_TRUE(eng::setDataFolder(data.path())); }
    void TearDown() override { eng::resetDataFolder(); }
    fixtures::TempFolder data;
};

TEST_F(StoreScript, BuyingAndEquippingAWeaponIsInTheWeaponFile) {
    eng::Preferences().setInt(prefkey::AllCoins, 1000);
    const Outcome run = play("store", "store_buy_weapon.script", data.path());
    ASSERT_EQ(run.code, 0) << run.out;
    // The weapon costs 150, so 1000 coins become 850.
    EXPECT_EQ(eng::Preferences().getInt(prefkey::AllCoins), 850);
    const std::optional<WeaponData> saved = SaveSystem::LoadWeapon();
    ASSERT_TRUE(saved);
    // Goes through every weapon, which proves both that 02 is equipped and that no other one still
    // is.
    for (const weapon& w : saved->W) {
        SCOPED_TRACE(w.id);
        EXPECT_EQ(w.checkUse, w.id == "02") << "the weapon the next battle gives";
        if (w.id == "02") {
            EXPECT_TRUE(w.checkBuy);
        }
    }
}

TEST_F(StoreScript, BuyingAndWearingACostumeIsInTheCostumeFile) {
    eng::Preferences().setInt(prefkey::AllCoins, 1000);
    const Outcome run = play("store", "store_wear_costume.script", data.path());
    ASSERT_EQ(run.code, 0) << run.out;
    // The costume costs 300, so 1000 coins become 700.
    EXPECT_EQ(eng::Preferences().getInt(prefkey::AllCoins), 700);
    const std::optional<SkinData> saved = SaveSystem::LoadSkin();
    ASSERT_TRUE(saved);
    for (const skin& s : saved->W) {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(s.checkUse, s.id == 2) << "the costume the next battle gives";
        if (s.id == 2) {
            EXPECT_TRUE(s.checkBuy);
        }
    }
}

TEST_F(StoreScript, ASeededTurnOfTheWheelPaysItsSectorAndCountsTheQuest) {
    // The seed fixes the sector the wheel stops at. Without it the expected payment would change
    // from run to run.
    const Outcome run = play("wheel", "wheel_spin.script", data.path(), "--seed 7");
    ASSERT_EQ(run.code, 0) << run.out;
    // The folder is new and no coins were put in, so the wallet holds just what the wheel paid.
    EXPECT_EQ(eng::Preferences().getInt(prefkey::AllCoins), 250);
    const std::optional<QuestData> quests = SaveSystem::LoadQuest();
    ASSERT_TRUE(quests);
    for (const quest& q : quests->Q)
        if (q.id == "07") {
            EXPECT_EQ(q.number, 1);
        }
}

}  // namespace
