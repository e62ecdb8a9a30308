// The adventure controller: counters and the combo window, top-ups, the win delay, coins
// and stars, the stored rating and the freeze.
#include "tests/modes/adventure_fixture.h"

namespace {

using namespace adventuretest;
using fightertest::kStep;

// Runs the adventure controller in a small battle and checks its counters, timers and rewards
// against the HUD, the referee and the level button. Most tests make a level with a number of
// placed enemies, run a frame, then call the controller or set its fields and run on. Several set
// kills, health or checkEnemy directly, which reaches the wanted state without playing the fight.
// Tests with a table build a new level for each row and destroy both the controller and the HUD at
// its end.
class LocalTest : public Adventure {};

// In the second row the long pause closes a run of 2 and the four hits after it make the next, so
// combo reads 4 while sumHits still reads 6. The open run is counted in comboClone, which is back
// at 0 once committed.
TEST_F(LocalTest, CombosAreRunsOfHitsWithinTheWindow) {
    struct Case {
        const char* name;
        std::vector<float> gaps;  // seconds before each hit
        float combo;
    };
    const Case cases[] = {
        {"five hits a second apart", {0.2f, 1, 1, 1, 1}, 5},
        {"a pause longer than the window splits the run", {0.2f, 1, 3.5f, 1, 1, 1}, 4},
        {"one hit", {0.2f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Local& l = level(3);
        run(kStep);
        for (float gap : c.gaps) {
            run(gap);
            l.sumHit();
        }
        run(3.1f);  // the window runs out and commits the run
        EXPECT_FLOAT_EQ(l.combo, c.combo);
        EXPECT_FLOAT_EQ(l.sumHits, static_cast<float>(c.gaps.size()));
        EXPECT_FLOAT_EQ(l.comboClone, 0);
        scene.destroy(l.object());
        scene.destroy(ui->object());
        run(kStep);
    }
}

TEST_F(LocalTest, HitsAndKillsCountIntoTheQuests) {
    Quest kills, heads;
    Local& l = level(2);
    l.quest = &kills;
    l.questHead = &heads;
    run(kStep);
    l.sumHitHead();
    l.sumHitHead();
    l.death();
    EXPECT_EQ(heads.number, 2);
    EXPECT_EQ(kills.number, 1);
    EXPECT_FLOAT_EQ(l.sumHitHeads, 2);
    EXPECT_FLOAT_EQ(l.sumKills, 1);
}

// With the one placed enemy killed, a run no longer waits for the window. Two hits in one frame
// commit as 2; the single hit in the next frame commits as 1 and does not replace the longer run.
TEST_F(LocalTest, KillsReachingThePlacedEnemiesCommitEveryHitAtOnce) {
    Local& l = level(1);
    run(kStep);
    kill(1);
    l.sumHit();
    l.sumHit();
    run(kStep);
    l.sumHit();
    run(kStep);
    EXPECT_FLOAT_EQ(l.combo, 2);  // a run counts at most the hits of one frame
}

// A check comes about every five seconds. 15.1 seconds leave time for three, and two enemies still
// stay two. In the last row 4 kills and 1 enemy present already make the 5 that the level needs,
// so nothing is added.
TEST_F(LocalTest, TopsUpOnlyBelowTheLimitAndWhileKillsAreNeeded) {
    auto& prefab = scene.createObject("EnemyTemplate");
    // The template is inactive and outside the controller, so it is not counted among the enemies,
    // and it serves every row.
    prefab.setActive(false);
    prefab.addComponent<eng::Rigidbody2D>();
    prefab.addComponent<EnemyManager>();
    struct Case {
        const char* name;
        int placed;
        float kills;
        float seconds;
        size_t present;  // enemy fighters under the controller afterwards
    };
    const Case cases[] = {
        {"one placed: the first check adds one", 1, 0, 5.1f, 2},
        {"two placed: never more than the limit", 2, 0, 15.1f, 2},
        {"no check before the interval", 1, 0, 4.9f, 1},
        {"kills and present reach the target", 1, 4, 5.1f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Local& l = level(c.placed);
        // The spawn point is a child of the controller and goes with it at the end of the row.
        auto& spawn = scene.createObject("Spawn", &l.object());
        spawn.transform().setPosition({8, 1, 0});
        l.LocalEnemys = {eng::Ref<eng::Object>(spawn)};
        l.prefabEnemys = prefab;
        l.sumKills = c.kills;
        run(c.seconds);
        EXPECT_EQ(l.activeEnemies().size(), c.present);
        scene.destroy(l.object());
        scene.destroy(ui->object());
        run(kStep);
    }
}

TEST_F(LocalTest, TopUpTimerStandsStillWhileThePlayerIsDown) {
    Local& l = level(1);
    run(kStep);
    player->HP = 0;
    // Read after the player falls, so that the frame already run does not count against the timer.
    const float left = l.TimeToCheckEnemys;
    run(1);
    EXPECT_FLOAT_EQ(l.TimeToCheckEnemys, left);
}

TEST_F(LocalTest, TheWinReachesTheRefereeOneDelayAfterTheLastKillAndOnlyOnce) {
    Local& l = level(1);
    run(kStep);
    // Five kills are the target here. The checks at 0.9 and 1.1 seconds stand on either side of
    // the delay.
    kill(5);
    run(0.9f);
    EXPECT_FALSE(l.checkEnemy);
    EXPECT_FALSE(referee->trueDeathAllEnemy);
    run(0.2f);
    EXPECT_TRUE(l.checkEnemy);
    EXPECT_TRUE(referee->trueDeathAllEnemy);
    EXPECT_FALSE(l.system);  // let go once the win is handed over
    // A hit after the win still counts, and leaves the combo alone.
    const float clone = l.comboClone;
    l.sumHit();
    EXPECT_FLOAT_EQ(l.comboClone, clone);
    EXPECT_FLOAT_EQ(l.sumHits, 1);
}

TEST_F(LocalTest, UsedRevivalReachesTheRefereeEveryFrameUntilTheWin) {
    Local& l = level(1);
    run(kStep);
    l.secondchange = true;
    run(kStep);
    EXPECT_TRUE(referee->secondChange);
}

// The rows with kills alone show 2 coins a kill: 5 kills, 10 coins. Health of 70 and 69, then 50
// and 49, stands on both sides of the limits for three and two stars. In the lost battle the 23
// coins are still worked out, but the loss panel shows 0 and no star is given.
TEST_F(LocalTest, CoinsAndStarsFollowTheirFormulas) {
    struct Case {
        float kills, combo, heads;
        int reward;
        float hp;  // of 100
        bool won;
        float coins;
        int stars;
        const char* lossCoins;
    };
    const Case cases[] = {
        {5, 4, 2, 20, 100, true, 44, 3, "44"},
        {5, 0, 0, 0, 70, true, 10, 3, "10"},
        {5, 0, 0, 0, 69, true, 10, 2, "10"},
        {5, 0, 0, 0, 50, true, 10, 2, "10"},
        {5, 0, 0, 0, 49, true, 10, 1, "10"},
        {3, 2, 1, 10, 100, false, 23, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Local& l = level(1);
        run(kStep);
        l.sumKills = c.kills;
        l.combo = c.combo;
        l.sumHitHeads = c.heads;
        l.coinReward = c.reward;
        player->HP = c.hp;
        // Setting the win directly skips its delay, so one frame is enough for the coins and
        // stars.
        l.checkEnemy = c.won;
        run(kStep);
        EXPECT_FLOAT_EQ(l.sumCoin, c.coins);
        EXPECT_FLOAT_EQ(ui->sumCoins, c.coins);
        EXPECT_EQ(l.sumStar, c.stars);
        EXPECT_EQ(ui->VCoins->text, std::to_string(static_cast<int>(c.coins)));
        EXPECT_EQ(ui->LCoins->text, c.lossCoins);
        EXPECT_EQ(ui->VKill->text, std::to_string(static_cast<int>(c.kills)));
        if (c.stars > 0) {
            const eng::Ref<eng::Object>* pics[] = {&ui->starV1, &ui->starV2, &ui->starV3};
            // Only the picture for the exact count shows: two stars light starV2 and leave the
            // other two off.
            for (int i = 0; i < 3; ++i) EXPECT_EQ((*pics[i])->activeSelf(), i + 1 == c.stars);
        }
        scene.destroy(l.object());
        scene.destroy(ui->object());
        run(kStep);
    }
}

TEST_F(LocalTest, StarsOnlyRiseDuringTheBattle) {
    Local& l = level(1);
    run(kStep);
    kill(5);
    l.checkEnemy = true;
    run(kStep);
    EXPECT_EQ(l.sumStar, 3);
    // Health of 10 would earn one star if rated afresh; the three already earned must stay.
    player->HP = 10;
    run(kStep);
    EXPECT_EQ(l.sumStar, 3);
}

// Won 1 against a stored 2 keeps 2 and writes nothing; won 3 raises it to 3; won 2 against 0
// stores 2. IsStarClone holds the battle's own rating, even when that is the lower one.
TEST_F(LocalTest, TheStoredRatingIsRaisedAndSavedButNeverLowered) {
    struct Case {
        int stored, won, kept;
    };
    for (const Case c : {Case{2, 1, 2}, Case{2, 3, 3}, Case{0, 2, 2}}) {
        SCOPED_TRACE(c.won);
        auto& select = scene.createObject("LevelSelect");
        auto& stars = select.addComponent<StarController>();
        auto& button = scene.createObject("Level", &select).addComponent<Phase>();
        stars.Phase = {test{c.stored, button}, test{}};
        button.IsStar = c.stored;
        Local& l = level(1);
        l.Phase = button;
        run(kStep);
        kill(5);
        l.checkEnemy = true;
        // Picks health inside each star band: 100 for three, 60 for two, 10 for one.
        player->HP = c.won == 3 ? 100 : c.won == 2 ? 60 : 10;
        run(kStep);
        EXPECT_EQ(button.IsStar, c.kept);
        EXPECT_EQ(button.IsStarClone, c.won);
        // A controller with no ratings of its own reads the file, so a 0 here means that nothing
        // was stored.
        StarController fresh;
        fresh.Phase.resize(2);
        fresh.LoadStar();
        // The file holds the raised rating; a rating that did not rise wrote nothing.
        EXPECT_EQ(fresh.Phase[0].Star, c.kept > c.stored ? c.kept : 0);
        scene.destroy(select);
        scene.destroy(l.object());
        scene.destroy(ui->object());
        run(kStep);
        // Otherwise the 3 written in the second round would still be on disk when the third
        // begins.
        std::filesystem::remove_all(data.path() + "/Star.dat");
    }
}

TEST_F(LocalTest, FreezeHoldsEveryEnemyUntilThreeSecondsAfterTheFirstUse) {
    Local& l = level(2);
    run(kStep);
    l.FreezeEnemy();
    run(2);
    // The second use comes two seconds into the first. If it started the time again, the enemies
    // would still be held at 3.02 seconds, when the last check wants them free.
    l.FreezeEnemy();
    for (EnemyManager* e : l.activeEnemies())
        EXPECT_EQ(e->rb2d->bodyType(), eng::BodyType::Static);
    run(1.02f);
    for (EnemyManager* e : l.activeEnemies())
        EXPECT_EQ(e->rb2d->bodyType(), eng::BodyType::Dynamic);
}

}  // namespace
