// The referee's per-frame outcome tests, the Block push timer and the shared instance.
#include <gtest/gtest.h>

#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "fighters/system_damage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SystemDamageTest : public ::testing::Test {
  protected:
    SystemDamage& referee() {
        return scene.createObject("SystemDamage").addComponent<SystemDamage>();
    }
    eng::Scene scene;
};

TEST_F(SystemDamageTest, OutcomeFlagsAreActedOnInEveryFrameTheyHold) {
    SystemDamage& r = referee();
    Quest wins;
    r.quest = &wins;
    scene.frame(kFrame);
    EXPECT_FALSE(r.loser);
    EXPECT_FALSE(r.victory);
    EXPECT_EQ(wins.number, 0);

    r.trueDeathAllEnemy = true;
    for (int i = 0; i < 3; ++i) scene.frame(kFrame);
    EXPECT_TRUE(r.victory);
    EXPECT_EQ(wins.number, 3);  // one win counted per frame until the popup clears the flag

    r.trueDeath = true;
    r.secondChange = true;
    scene.frame(kFrame);
    EXPECT_TRUE(r.loser);
    EXPECT_EQ(wins.number, 4);

    eng::Ads ads;
    r.hidePopUp();
    EXPECT_FALSE(r.trueDeath || r.trueDeathAllEnemy || r.victory || r.loser);
    EXPECT_TRUE(r.secondChange);
    EXPECT_TRUE(ads.bannerVisible());
    scene.frame(kFrame);
    EXPECT_EQ(wins.number, 4);
}

TEST_F(SystemDamageTest, WinWithoutQuestStillSetsVictory) {
    SystemDamage& r = referee();
    r.trueDeathAllEnemy = true;
    scene.frame(kFrame);
    EXPECT_TRUE(r.victory);
}

TEST_F(SystemDamageTest, BlockPushLastsATenthOfASecondFromTheFirstFrameThatSawIt) {
    SystemDamage& r = referee();
    scene.frame(kFrame);
    r.knockBack = true;
    int frames = 0;
    while (r.knockBack && frames < 60) scene.frame(kFrame), ++frames;
    // Seen in the first frame's update; cleared in the first frame whose time reaches 0.1 s
    // later (six frames of 1/60 s).
    EXPECT_EQ(frames, 7);
}

TEST_F(SystemDamageTest, SecondRefereeLogsAndTheFirstStaysShared) {
    SystemDamage& first = referee();
    eng::log::LogCapture log;
    SystemDamage& second = referee();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::log::Level::Error);
    EXPECT_EQ(SystemDamage::instance.get(), &first);
    scene.destroy(second.object());
    scene.frame(kFrame);
    EXPECT_EQ(SystemDamage::instance.get(), &first);
    scene.destroy(first.object());
    scene.frame(kFrame);
    EXPECT_FALSE(SystemDamage::instance);
}

// A restart destroys the old battle and makes the new one in the same frame: the new
// battle's referee takes over, silently, and stays once the old battle is gone.
TEST_F(SystemDamageTest, ARefereeMadeWhileTheOldBattleIsLeavingTakesOver) {
    eng::Object& oldBattle = scene.createObject("Arena");
    scene.createObject("SystemDamage", &oldBattle).addComponent<SystemDamage>();
    scene.destroy(oldBattle);
    eng::log::LogCapture log;
    SystemDamage& fresh = referee();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(SystemDamage::instance.get(), &fresh);
    scene.frame(kFrame);
    EXPECT_EQ(SystemDamage::instance.get(), &fresh);
}

}  // namespace
