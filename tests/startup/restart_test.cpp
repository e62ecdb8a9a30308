// Everything the player did is there after a restart: a first run brings the player's
// progress into a data folder, a second run of the game on the same folder shows it from
// the home screen on.
#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "progression/catalogue.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "progression/save_transfer.h"
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using fixtures::Outcome;

// A player's progress as the game saves it: weapon 02 bought and equipped, costume 2 bought
// and worn, five power-ups "03", two points of quest 01 and quest 03 complete, three stars
// on level 1, sound off and the joystick on the left.
void writeProgress(const std::string& folder) {
    std::string error;
    std::unique_ptr<Catalogue> c = Catalogue::load(Catalogue::defaultFolder(), error);
    ASSERT_TRUE(c) << error;
    for (Weapon* w : c->weapons()) w->checkUse = false;
    c->findWeapon("02")->checkBuy = c->findWeapon("02")->checkUse = true;
    for (Cotsume* x : c->cotsumes()) x->checkUse = false;
    c->findCotsume(2)->checkBuy = c->findCotsume(2)->checkUse = true;
    c->findPower("03")->amount = 5;
    c->findQuest("01")->number = 2;
    Quest& done = *c->findQuest("03");
    done.number = done.numberMax;
    done.checkClaim = true;
    std::vector<int32_t> stars(kAdventureLevelCount, 0);
    stars[0] = 3;
    ASSERT_TRUE(writeSaveFiles(folder, SettingData(false, true, true), StarData(stars),
                               WeaponData(c->weapons()), SkinData(c->cotsumes()),
                               QuestData(c->quests()), PowerData(c->powers()),
                               /*keepCompanions=*/false));
}

Outcome play(const std::string& data, const char* script) {
    return fixtures::ragbrawl("--headless --data-dir " + data + " --script " +
                              RAGBRAWL_SOURCE_DIR + "/tests/startup/" + script);
}

TEST(Restart, EverythingThePlayerDidIsThereAfterARestart) {
    fixtures::TempFolder data, backup;
    writeProgress(backup.path());
    const Outcome first = fixtures::ragbrawl("--data-dir " + data.path() + " --import-saves " + backup.path());
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_TRUE(eng::setDataFolder(data.path()));
    eng::Preferences().setInt(prefkey::AllCoins, 1234);
    eng::resetDataFolder();

    const Outcome again = play(data.path(), "restart_game.script");
    EXPECT_EQ(again.code, 0) << again.out;
}

}  // namespace
