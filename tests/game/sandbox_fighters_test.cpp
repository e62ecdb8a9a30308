// The sandbox's fighters as the program starts them: the player in the costume of the saved
// progress, and the report's costume, starting hit points and deaths.
#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/render/sprite_renderer.h"
#include "fighters/player_manager.h"
#include "progression/catalogue.h"
#include "progression/save_system.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/game/sandbox_run.h"

namespace game_test {
namespace {

class SandboxFighters : public ::testing::Test, public SandboxRun {
  protected:
    void SetUp() override { ASSERT_TRUE(eng::setDataFolder(data.path())); }
    void TearDown() override { eng::resetDataFolder(); }

    /// A fresh program's sandbox, after its first frame.
    void start() {
        ASSERT_EQ(build(3), "");
        frames(1);
        player = find<PlayerManager>();
        report = find<SandboxReport>();
        ASSERT_TRUE(player && report);
    }

    fixtures::TempFolder data;
    PlayerManager* player = nullptr;
    SandboxReport* report = nullptr;
};

TEST_F(SandboxFighters, ACostumeBoughtAndWornInTheSavedFileIsWornOnTheNextStart) {
    {
        // An earlier run: costume 7 bought, upgraded to 155 hit points and worn.
        GameContent earlier;
        ASSERT_EQ(earlier.load(contentFolder()), "");
        for (Cotsume* c : earlier.catalogue->cotsumes()) c->checkUse = false;
        Cotsume* bought = earlier.catalogue->findCotsume(7);
        ASSERT_NE(bought, nullptr);
        bought->checkBuy = bought->checkUse = true;
        bought->HP = 155;
        ASSERT_TRUE(SaveSystem::save(SkinData(earlier.catalogue->cotsumes())));
    }
    start();
    const Cotsume* seven = content.catalogue->findCotsume(7);
    EXPECT_FLOAT_EQ(player->HP, 155);
    EXPECT_FLOAT_EQ(player->maxHP, 155);
    EXPECT_FLOAT_EQ(player->spellHP, 46);
    EXPECT_EQ(player->object().find("Head")->getComponent<eng::SpriteRenderer>()->sprite,
              seven->Head);
    const FighterRecord& record = report->fighters.front();
    EXPECT_EQ(record.cotsume, 7);
    EXPECT_FLOAT_EQ(record.startHP, 155);
}

TEST_F(SandboxFighters, WithoutAFileThePlayerWearsTheAuthoredCostumeAndEnemiesTheirOwn) {
    start();
    const FighterRecord& hero = report->fighters.front();
    EXPECT_EQ(hero.cotsume, 1);
    EXPECT_FLOAT_EQ(hero.startHP, content.catalogue->findCotsume(1)->HP);
    const FighterRecord& enemy = report->fighters.back();
    EXPECT_GT(enemy.cotsume, 0) << "every fighter wears a costume";
    EXPECT_FLOAT_EQ(enemy.startHP, 100) << "the battle gives enemies their hit points";
}

TEST_F(SandboxFighters, ReportedDeathFollowsTheDeathStepsNotTheHitPoints) {
    start();
    const FighterRecord& hero = report->fighters.front();
    player->HP = -5;  // as a trigger contact leaves it: no hit message
    EXPECT_FALSE(hero.died) << "the hit points alone are not yet a death";
    frames(1);
    EXPECT_TRUE(hero.died) << "the fighter's own frame runs the death steps";
}

}  // namespace
}  // namespace game_test
