// The survival controller: the kill brackets of the reward, the waves raising the hit
// points of created enemies, the top-up to the limit, and the revival keeping the counts.
#include "enemies/ai.h"
#include "enemies/cotsume_controller.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"
#include "tests/modes/adventure_fixture.h"

namespace {

using fightertest::kStep;

// Runs the survival controller in scenes assembled by hand, so that kills, deaths and defeats can
// be set directly instead of fought out. Most tests call battle() first, feed the controller
// through death() or the fighter's HP, and step the scene before reading the counters, the HUD or
// the created enemies. The last test goes through the menu component instead, which creates the
// battle from templates.
class SurvivalTest : public adventuretest::Adventure {
  protected:
    /// A survival battle: controller with referee and HUD, the player below its spawn
    /// point, `placed` enemies, and an enemy template with a costume at one spawn point.
    LocalForSurvival& battle(int placed) {
        auto& root = scene.createObject("Survival");
        sur = &root.addComponent<LocalForSurvival>();
        sur->system = referee;
        sur->battleUI = ui = &hud();
        auto& spawn = scene.createObject("Played", &root);
        sur->player = spawn;
        PlayerManager& pm = fighter({0, 0}, false);
        pm.object().setParent(&spawn);
        player = &pm;
        // Enemies stand two units apart from x = 5: three of them are at 5, 7 and 9.
        for (int i = 0; i < placed; ++i) enemy(root, {5.0f + 2 * i, 0});
        auto& prefab = scene.createObject("EnemyTemplate");
        // The template is inactive and outside the battle's root, so destroying the root leaves it
        // in the scene.
        prefab.setActive(false);
        prefab.addComponent<eng::Rigidbody2D>();
        prefab.addComponent<EnemyManager>().systemDamage = referee;
        prefab.addComponent<CotsumeControllerEnemy>();
        sur->prefabEnemy = prefab;
        auto& at = scene.createObject("EnemySpawn", &root);
        at.transform().setPosition({8, 1, 0});
        sur->localtionEnemy = at;
        return *sur;
    }

    // The controller made by the latest battle() call, null before the first one. A further call
    // replaces it.
    LocalForSurvival* sur = nullptr;
};

TEST_F(SurvivalTest, TheRewardIsTheCoinsOfTheKillBracket) {
    struct Case {
        float kills, before, coins;
    };
    // Both edges of several brackets are tried: 5 kills give 50 and 6 give 60, 25 give 90 and 26
    // give 100. `before` matters where no bracket matches, so 1 kill keeps 60 and 10.5 keeps 30,
    // while 0 kills turn 70 into 0.
    const Case cases[] = {
        {0, 70, 0},    {1, 0, 0},     {1, 60, 60},  // one kill leaves the reward as it was
        {2, 0, 50},    {5, 0, 50},    {6, 0, 60},   {10, 0, 60},  {11, 0, 70},
        {25, 0, 90},   {26, 0, 100},  {50, 0, 140}, {51, 0, 150}, {400, 0, 150},
        {10.5f, 30, 30},  // between brackets: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        EXPECT_FLOAT_EQ(LocalForSurvival::reward(c.kills, c.before), c.coins);
    }
    // The loss popup shows the reward too.
    LocalForSurvival& s = battle(1);
    run(kStep);
    // All eleven kills fall between two frames. They are one past the 6-10 bracket, so the reward
    // is 70, not 60.
    for (int i = 0; i < 11; ++i) s.death();
    run(kStep);
    EXPECT_FLOAT_EQ(s.sumCoin, 70);
    EXPECT_EQ(ui->LCoins->text, "70");
    EXPECT_EQ(ui->VCoins->text, "70");
    EXPECT_FLOAT_EQ(ui->sumCoins, 70);
}

TEST_F(SurvivalTest, WavesDoubleTheirThresholdAndRaiseCreatedEnemiesHitPoints) {
    struct Case {
        int kills;
        int hp, limit;
    };
    // Reaching the limit doubles it and adds 200 hit points. At 40 kills the limits 5, 10, 20 and
    // 40 have been passed: 100 + 4 * 200 = 900 hit points and a limit of 80. The 4 and 9 kill rows
    // stop one short of a limit.
    const Case cases[] = {{4, 100, 5}, {5, 300, 10}, {9, 300, 10}, {10, 500, 20},
                          {20, 700, 40}, {40, 900, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        LocalForSurvival& s = battle(3);
        run(kStep);
        for (int i = 0; i < c.kills; ++i) {  // one kill a frame, as fights go
            s.death();
            run(kStep);
        }
        EXPECT_EQ(s.HpStart, c.hp);
        EXPECT_EQ(s.limitOneWave, c.limit);
        // An enemy is created on the spot to show that the raised HpStart reaches the copy and
        // doesn't stay a number in the controller.
        eng::Object* created = s.AutoCreateEnemy();
        ASSERT_NE(created, nullptr);
        EXPECT_FLOAT_EQ(created->getComponent<CotsumeControllerEnemy>()->HP,
                        static_cast<float>(c.hp));
        // The HUD is destroyed separately from the battle's root, so that the next case starts
        // with neither.
        scene.destroy(s.object());
        scene.destroy(ui->object());
        run(kStep);
    }
}

TEST_F(SurvivalTest, EnemiesAreToppedUpToTheLimitOneAtATime) {
    LocalForSurvival& s = battle(3);
    run(20);  // a full field: no enemy is created however long it lasts
    EXPECT_EQ(s.activeEnemies().size(), 3u);
    scene.destroy(s.activeEnemies().front()->object());
    run(5.1f);
    EXPECT_EQ(s.activeEnemies().size(), 3u);  // exactly one came
    // The timer stands still while the player is down.
    player->HP = 0;
    // Read after the HP is set and before a frame runs, so any countdown in the next two seconds
    // would show.
    const float left = s.timeToCheckEnemys;
    run(2);
    EXPECT_FLOAT_EQ(s.timeToCheckEnemys, left);
}

TEST_F(SurvivalTest, TheRevivalBringsTheFighterBackAndTheCountsCarryOver) {
    auto& playerTemplate = scene.createObject("PlayerTemplate");
    playerTemplate.setActive(false);
    playerTemplate.addComponent<eng::Rigidbody2D>();
    playerTemplate.addComponent<PlayerManager>().systemDamage = referee;
    LocalForSurvival& s = battle(1);
    // The placed enemy gets an AI so that its target can be checked: after the revival it has to
    // be the new fighter.
    auto& ai = s.activeEnemies().front()->object().addComponent<AI>();
    auto& menu = scene.createObject("Menu").addComponent<CreateSurvival>();
    menu.player = playerTemplate;
    run(kStep);
    for (int i = 0; i < 6; ++i) s.death();
    player->HP = 0;
    // The defeat is written straight into the referee, next to the fighter's HP of 0. The revival
    // has to clear `loser` again for the battle to go on.
    referee->trueDeath = referee->loser = true;
    run(kStep);
    menu.RivivalPlayer();
    run(kStep);
    ASSERT_TRUE(s.playerManager);
    EXPECT_NE(s.playerManager.get(), player);
    EXPECT_GT(s.playerManager->HP, 0);
    EXPECT_EQ(s.playerManager->object().parent(), s.player.get());
    EXPECT_EQ(ai.target.get(), &s.playerManager->object());
    EXPECT_TRUE(s.secondchange);
    EXPECT_TRUE(referee->secondChange);
    EXPECT_FALSE(referee->loser);
    // Six kills passed the first limit of 5 once, hence 300 hit points, and lie in the 60 coin
    // bracket. The revival must not start these counts anew.
    EXPECT_FLOAT_EQ(s.sumKills, 6);
    EXPECT_FLOAT_EQ(s.sumCoin, 60);
    EXPECT_EQ(s.HpStart, 300);
}

TEST_F(SurvivalTest, StartingDrawsATemplateAndPlacesThePlayerAtItsSpawnPoint) {
    auto& playerTemplate = scene.createObject("PlayerTemplate");
    playerTemplate.setActive(false);
    playerTemplate.addComponent<eng::Rigidbody2D>();
    playerTemplate.addComponent<PlayerManager>().systemDamage = referee;
    auto& waveTemplate = scene.createObject("WaveTemplate");
    waveTemplate.setActive(false);
    waveTemplate.addComponent<LocalForSurvival>();
    auto& spawn = scene.createObject("Played", &waveTemplate);
    // The spawn point is away from the origin, so a fighter left at the origin would fail the
    // position check.
    spawn.transform().setPosition({-3, 2, 0});
    waveTemplate.getComponent<LocalForSurvival>()->player = spawn;
    auto& menu = scene.createObject("Menu").addComponent<CreateSurvival>();
    menu.wave = {eng::Ref<eng::Object>(waveTemplate)};
    menu.player = playerTemplate;
    menu.ActionWaveSur();
    // The start is delayed: no battle runs after 0.7 s, and one does by 0.8 s.
    run(0.7f);
    EXPECT_EQ(menu.running(), nullptr);
    run(0.1f);
    LocalForSurvival* s = menu.running();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->playerManager);
    EXPECT_FLOAT_EQ(s->playerManager->object().transform().position().x, -3);
    menu.ReloadWaveSur();
    run(kStep);
    LocalForSurvival* again = menu.running();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, s);
    // The inactive wave template carries this component too but isn't counted, so 1 means that the
    // reload removed the old battle.
    EXPECT_EQ(scene.findObjectsOfType<LocalForSurvival>().size(), 1u);
}

}  // namespace
