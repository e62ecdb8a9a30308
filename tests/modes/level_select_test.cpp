// The level select: tiers unlocked by the previous tier's stars, the next-level marks, the
// buttons' faces, and the cleared-level count.
#include "engine/platform/preferences.h"
#include "modes/check_phase.h"
#include "progression/save_keys.h"
#include "tests/modes/adventure_fixture.h"

namespace {

using namespace adventuretest;
using fightertest::kStep;

// Builds a small level select in the scene, two tiers of nine buttons under one star controller,
// then changes ratings and reads the sprites, button states and stored values that follow. A test
// calls build, runs a frame, sets IsStar on a level and runs again before looking. Indexes go on
// through both tiers: 0 to 8 are the first, 9 to 17 the second. The vectors hold raw pointers into
// the scene, so a test that builds twice must clear them in between.
class LevelSelectTest : public Adventure {
  protected:
    /// Two tiers of nine levels under one star controller.
    void build(int beginnerCondition) {
        auto& root = scene.createObject("Levels");
        stars = &root.addComponent<StarController>();
        CheckPhase* previous = nullptr;
        for (int t = 0; t < 2; ++t) {
            auto& panelObject = scene.createObject(t == 0 ? "Beginner" : "Inter", &root);
            auto& tier = panelObject.addComponent<CheckPhase>();
            tier.Begin = t == 0;
            tier.Inter = t == 1;
            tier.star = stars;
            // Both tiers get the same condition, yet the first level is open with no stars at all;
            // the tests see the condition at work on the second tier.
            tier.conditionStar = beginnerCondition;
            // Null for the first tier; the second points at the first, whose stars decide whether
            // it opens.
            tier.phaseClone = previous;
            previous = &tier;
            tiers.push_back(&tier);
            (t == 0 ? stars->Beginner : stars->Inter) = panelObject;
            for (int i = 0; i < 9; ++i) {
                auto& b = scene.createObject("Level", &panelObject);
                b.addComponent<eng::Image>();
                b.addComponent<eng::Button>();
                auto& p = b.addComponent<Phase>();
                // Each state has its own sprite name, so face() tells which state a button is in.
                p.Phase1 = "played", p.Phase2 = "next", p.Phase3 = "unreached";
                p.Phase4 = "locked", p.starGold = "gold", p.starSilve = "silver";
                p.star1 = scene.createObject("s1", &b).addComponent<eng::Image>();
                p.star2 = scene.createObject("s2", &b).addComponent<eng::Image>();
                p.star3 = scene.createObject("s3", &b).addComponent<eng::Image>();
                levels.push_back(&p);
                stars->Phase.push_back(test{0, p});
            }
        }
    }
    /// Shows a tier and runs a frame, as the panel only works while shown.
    void showTier(int t) {
        stars->showTier(t);
        run(kStep);
        run(kStep);
    }
    std::string face(int i) { return levels[i]->getComponent<eng::Image>()->sprite; }

    StarController* stars = nullptr;
    std::vector<CheckPhase*> tiers;
    std::vector<Phase*> levels;
};

TEST_F(LevelSelectTest, WithoutAStarFileTheFirstLevelIsNextAndTheSecondTierLocked) {
    build(20);
    run(kStep);
    run(kStep);
    EXPECT_EQ(face(0), "next");
    EXPECT_EQ(face(1), "unreached");
    showTier(1);
    for (int i = 9; i < 18; ++i) {
        EXPECT_EQ(face(i), "locked");
        EXPECT_FALSE(levels[i]->getComponent<eng::Button>()->interactable);
    }
}

TEST_F(LevelSelectTest, ATierUnlocksWhenThePreviousReachesItsStars) {
    struct Case {
        int sum;
        bool unlocked;
    };
    // One star short of the condition of 20, and exactly on it.
    for (const Case c : {Case{19, false}, Case{20, true}}) {
        SCOPED_TRACE(c.sum);
        build(20);
        run(kStep);
        // Deals the sum out three at a time: 20 gives six levels 3, the seventh 2 and the rest 0,
        // as clamp stops the remainder going negative.
        for (int i = 0, left = c.sum; i < 9; ++i, left -= 3) levels[i]->IsStar = std::clamp(left, 0, 3);
        run(kStep);
        showTier(1);
        EXPECT_EQ(tiers[1]->activeUnlock, c.unlocked);
        EXPECT_EQ(face(9), c.unlocked ? "next" : "locked");
        EXPECT_EQ(levels[9]->getComponent<eng::Button>()->interactable, c.unlocked);
        scene.destroy(stars->object());
        run(kStep);
        // build only appends, so without clearing, index 9 would still mean a button of the
        // destroyed round.
        levels.clear();
        tiers.clear();
    }
}

TEST_F(LevelSelectTest, AWonLevelShowsItsStarsAndMarksTheNext) {
    build(20);
    run(kStep);
    levels[2]->IsStar = 2;
    run(kStep);
    run(kStep);
    EXPECT_EQ(face(2), "played");
    EXPECT_EQ(levels[2]->star1->sprite, "gold");
    EXPECT_EQ(levels[2]->star2->sprite, "gold");
    EXPECT_EQ(levels[2]->star3->sprite, "silver");
    EXPECT_EQ(face(3), "next");
}

TEST_F(LevelSelectTest, TierButtonsPageAndStopAtTheEnds) {
    build(20);
    run(kStep);
    // There is no tier to the left of the first, so the press must leave it showing.
    tiers[0]->ButtonLeft();
    EXPECT_TRUE(stars->Beginner->activeSelf());
    tiers[0]->ButtonRight();
    EXPECT_FALSE(stars->Beginner->activeSelf());
    EXPECT_TRUE(stars->Inter->activeSelf());
}

TEST_F(LevelSelectTest, ClearedLevelsAreStoredOncePerChange) {
    build(20);
    run(kStep);
    // Ratings of 1 and 3 make two cleared levels: the count is of levels, not of their four stars.
    levels[0]->IsStar = 1;
    levels[1]->IsStar = 3;
    run(kStep);
    stars->testAllMapClear();
    EXPECT_EQ(eng::Preferences().getInt(prefkey::level), 2);
    // A value the controller would not write itself; a second store would put 2 back over it.
    eng::Preferences().setInt(prefkey::level, 99);
    stars->testAllMapClear();  // nothing new cleared: the key is left alone
    EXPECT_EQ(eng::Preferences().getInt(prefkey::level), 99);
}

TEST_F(LevelSelectTest, RatingsComeBackFromTheStarFile) {
    build(20);
    run(kStep);
    levels[4]->IsStar = 3;
    levels[4]->Save();
    scene.destroy(stars->object());
    run(kStep);
    levels.clear();
    tiers.clear();
    // The new buttons start at 0, so a 3 can only have come from the file, and the 0 beside it
    // shows that it landed on its own level.
    build(20);
    run(kStep);
    EXPECT_EQ(levels[4]->IsStar, 3);
    EXPECT_EQ(levels[3]->IsStar, 0);
}

}  // namespace
