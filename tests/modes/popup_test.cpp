// The battle HUD: the revival countdown, the slide-in of the result popups, paying the
// reward, the skill button's cooldown, and the revival request with the video watched or
// skipped.
#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "fighters/system_damage.h"
#include "modes/revival.h"
#include "progression/coins.h"
#include "tests/modes/adventure_fixture.h"

namespace {

using namespace adventuretest;
using fightertest::kStep;

// Drives the battle HUD by its own calls and by the referee's flags, then reads which panels show,
// where the two popup halves stand and how far the skill button has filled. A death leads to the
// revival offer first, and to the loss once the offer runs out or the revival is used. The later
// tests put a level, a menu and the ads service around the HUD: a watched video brings a new
// player into the same battle, a skipped one ends it.
class PopupTest : public Adventure {};

TEST_F(PopupTest, TheOfferCountsDownThenTheLossSlidesIn) {
    BattleUI& hudUI = hud();
    run(kStep);
    hudUI.GameOver();
    EXPECT_TRUE(hudUI.Rivival->activeSelf());
    EXPECT_FALSE(hudUI.lose->activeSelf());
    run(0.5f);
    EXPECT_EQ(hudUI.timeCanRivival->text, "5");
    // The offer still stands 5.46 seconds after GameOver and is gone by 5.52, when the loss takes
    // its place.
    run(4.96f);
    EXPECT_TRUE(hudUI.activelSecondChange);
    run(0.06f);
    EXPECT_FALSE(hudUI.activelSecondChange);
    EXPECT_TRUE(hudUI.lose->activeSelf());
    EXPECT_FALSE(hudUI.Rivival->activeSelf());
    run(0.6f);
    // The halves come to rest as mirror images, at 144 and -144.
    EXPECT_EQ(at(hudUI.popUpLeft), (eng::Vec2{144, 40}));
    EXPECT_EQ(at(hudUI.popUpRight), (eng::Vec2{-144, 40}));
}

TEST_F(PopupTest, AHiddenHudShowsTheLossWithoutStartingASlideIn) {
    // The HUD outlives the battles: a battle being left for home asks once more in its last
    // frame, after the menu hid the HUD.
    BattleUI& hudUI = hud();
    run(kStep);
    hudUI.object().setActive(false);
    eng::log::LogCapture log;
    hudUI.GameOver2();
    EXPECT_FALSE(log.containsError("Routine")) << "no routine on a hidden HUD";
    // activeSelf is the panel's own flag, so it can be true while the HUD above it is hidden.
    EXPECT_TRUE(hudUI.lose->activeSelf());
}

// First leaves as much behind as a battle can: a popup partly slid in, a disabled revival button,
// coins and a running cooldown. newBattle must undo all of it and stop what is still running, or
// an old routine would go on changing the new battle's HUD.
TEST_F(PopupTest, ANewBattleFindsTheHudAsItsFirstDid) {
    BattleUI& hudUI = hud();
    run(kStep);
    hudUI.GameWin();
    hudUI.UnEnableBtn();
    hudUI.sumCoins = 44.9f;
    hudUI.timeCDP1 = 2;
    hudUI.activelBtnClone();
    run(0.2f);
    hudUI.newBattle();
    EXPECT_FALSE(hudUI.popUp->activeSelf());
    EXPECT_TRUE(hudUI.BtnRivival->enabled()) << "the revival is offered again";
    EXPECT_FALSE(hudUI.activelAnim);
    EXPECT_TRUE(hudUI.activel) << "the skill is ready";
    EXPECT_FLOAT_EQ(hudUI.btnFireCloneRight->fillAmount(), 1);
    EXPECT_FLOAT_EQ(hudUI.sumCoins, 0);
    run(3);
    EXPECT_FLOAT_EQ(hudUI.btnFireCloneRight->fillAmount(), 1) << "the old cooldown is stopped";
    hudUI.GameWin();
    run(0.1f);
    // Between the start at -200 and the end at 144, so the popup is moving again and was not left
    // at either place.
    EXPECT_GT(at(hudUI.popUpLeft).x, -200) << "and the next popup slides in again";
    EXPECT_LT(at(hudUI.popUpLeft).x, 144);
}

// Exactly 3 seconds already takes the lower colour, while 3.01 still has the one above it. Calling
// update by hand reads the colour for the chosen time without running the whole scene.
TEST_F(PopupTest, TheCountdownColourFollowsTheSecondsLeft) {
    BattleUI& hudUI = hud();
    run(kStep);
    const struct {
        float time;
        eng::Color colour;
    } cases[] = {{4.5f, {0, 255, 0, 1}}, {3.01f, {255, 255, 0, 1}}, {3.0f, {255, 93, 0, 1}},
                 {2.5f, {255, 93, 0, 1}}, {1.5f, {255, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        hudUI.time = c.time;
        hudUI.update();
        EXPECT_EQ(hudUI.timeCanRivival->color, c.colour);
    }
}

// The referee can ask for the victory in frame after frame. If each call started the slide again,
// the panel would never reach 144 during the hundred calls made here.
TEST_F(PopupTest, AVictoryAskedEveryFrameSlidesInOnce) {
    BattleUI& hudUI = hud();
    run(kStep);
    for (int i = 0; i < 10; ++i) {
        hudUI.GameWin();
        run(kStep);
    }
    const eng::Vec2 mid = at(hudUI.popUpLeft);
    EXPECT_GT(mid.x, -200);
    EXPECT_LT(mid.x, 144);
    for (int i = 0; i < 90; ++i) {
        hudUI.GameWin();
        run(kStep);
    }
    EXPECT_EQ(at(hudUI.popUpLeft), (eng::Vec2{144, 40}));
    EXPECT_TRUE(hudUI.win->activeSelf());
}

TEST_F(PopupTest, TheRefereesOutcomeChoosesThePopup) {
    struct Case {
        bool dead, revivalUsed, won;
        bool offer, loss, victory;
    };
    const Case cases[] = {
        {true, false, false, true, false, false},
        {true, true, false, false, true, false},
        {false, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        BattleUI& hudUI = hud();
        // The referee lives through all the rounds while the HUD is new in each, so it has to be
        // pointed at the current one.
        referee->battleUI = hudUI;
        run(kStep);
        referee->trueDeath = c.dead;
        referee->secondChange = c.revivalUsed;
        referee->trueDeathAllEnemy = c.won;
        run(kStep);
        EXPECT_EQ(hudUI.Rivival->activeSelf(), c.offer);
        EXPECT_EQ(hudUI.lose->activeSelf(), c.loss);
        EXPECT_EQ(hudUI.win->activeSelf(), c.victory);
        scene.destroy(hudUI.object());
        referee->hidePopUp();
        run(kStep);
    }
}

TEST_F(PopupTest, PayingTheRewardAddsItsWholeCoins) {
    BattleUI& hudUI = hud();
    auto& wallet = scene.createObject("Coins").addComponent<Coins>();
    hudUI.coins = wallet;
    run(kStep);
    // The payment is measured as a difference, so it does not matter what the wallet held before.
    // 44.9 pays 44: the fraction is dropped, not rounded up.
    const int before = wallet.balance();
    hudUI.sumCoins = 44.9f;
    hudUI.addCoins();
    run(0.6f);
    EXPECT_EQ(wallet.balance() - before, 44);
}

TEST_F(PopupTest, TheSkillButtonFillsOverTheCooldownThenBlinksAgain) {
    BattleUI& hudUI = hud();
    run(kStep);
    // The cooldown length comes from the referee, and the frame after this lets the HUD take it up
    // before the press.
    referee->timeP1 = 1;
    run(kStep);
    hudUI.activelBtnClone();
    EXPECT_FALSE(hudUI.activel);
    run(0.5f);
    EXPECT_NEAR(hudUI.btnFireCloneLeft->fillAmount(), 0.5f, 0.05f);
    hudUI.activelBtnClone();  // a press while cooling down changes nothing
    // 1.05 seconds after the first press the skill is ready. Had the second press restarted the
    // cooldown, only about half of it would be over.
    run(0.55f);
    EXPECT_TRUE(hudUI.activel);
    EXPECT_FLOAT_EQ(hudUI.btnFireCloneRight->fillAmount(), 1);
}

// Adds the ads service to the battle. It is made after the base fixture and released before it, so
// it never outlives the scene that its callbacks may reach.
class RevivalTest : public Adventure {
  protected:
    void SetUp() override {
        Adventure::SetUp();
        ads = std::make_unique<eng::Ads>();
    }
    void TearDown() override {
        ads.reset();
        Adventure::TearDown();
    }
    /// A level launched from its button, the player down and the offer showing.
    Revival& downAndOffered() {
        auto& button = scene.createObject("Button").addComponent<Phase>();
        auto& playerTemplate = scene.createObject("PlayerTemplate");
        playerTemplate.setActive(false);
        playerTemplate.addComponent<eng::Rigidbody2D>();
        playerTemplate.addComponent<PlayerManager>().systemDamage = referee;
        // The revived player is made from this template, which stays inactive so that it does not
        // fight itself.
        button.Played = playerTemplate;
        Local& l = level(2);
        l.Phase = button;
        referee->battleUI = ui;
        auto& revival = scene.createObject("Menu").addComponent<Revival>();
        revival.allBattleUI = ui;
        revival.popUp = ui->popUp;
        run(kStep);
        kill(3);
        player->HP = 0;
        referee->trueDeath = true;
        run(kStep);
        return revival;
    }
    // Steps the ads and the scene together until the video stops, with a cap of 400 turns so that
    // a video that never ends fails the test instead of hanging it. One more turn follows so that
    // the outcome can take effect.
    void videoEnds() {
        for (int i = 0; i < 400 && ads->videoPlaying(); ++i) {
            ads->update(kStep);
            run(kStep);
        }
        ads->update(kStep);
        run(kStep);
    }
    std::unique_ptr<eng::Ads> ads;
};

TEST_F(RevivalTest, AWatchedVideoRevivesOnceAndTheCountsCarryOn) {
    Revival& revival = downAndOffered();
    ASSERT_TRUE(ui->Rivival->activeSelf());
    ads->setOutcome(eng::Ads::Outcome::Always);
    revival.Reload2();
    videoEnds();
    ASSERT_TRUE(local->playerManager);
    // The revival puts a new fighter in the level; the old pointer still means the one that fell.
    EXPECT_NE(local->playerManager.get(), player);
    EXPECT_GT(local->playerManager->HP, 0);
    EXPECT_TRUE(local->secondchange);
    EXPECT_FALSE(ui->activelSecondChange);
    EXPECT_FALSE(ui->popUp->activeSelf());
    EXPECT_FLOAT_EQ(local->sumKills, 3);
    // Two more kills win the level.
    kill(2);
    // Long enough for the win delay after the fifth kill, counting the three made before the
    // revival.
    run(1.1f);
    EXPECT_TRUE(local->checkEnemy);
}

TEST_F(RevivalTest, ASkippedVideoShowsTheFinalLossAtOnce) {
    Revival& revival = downAndOffered();
    ads->setOutcome(eng::Ads::Outcome::Never);
    revival.Reload2();
    videoEnds();
    EXPECT_TRUE(ui->lose->activeSelf());
    EXPECT_FALSE(ui->Rivival->activeSelf());
    EXPECT_EQ(at(ui->popUpLeft), (eng::Vec2{144, 40}));
    EXPECT_EQ(at(ui->popUpRight), (eng::Vec2{-144, 40}));
    EXPECT_FALSE(ui->activelSecondChange);
}

}  // namespace

namespace {

TEST_F(RevivalTest, ASkippedVideoLeavesNoSecondOfferAndThePanelsStay) {
    Revival& revival = downAndOffered();
    ads->setOutcome(eng::Ads::Outcome::Never);
    revival.Reload2();
    videoEnds();
    // The player is still down through this second, so a referee asking again must bring back
    // neither the offer nor the slide.
    run(1);
    EXPECT_FALSE(ui->Rivival->activeSelf());
    EXPECT_TRUE(ui->lose->activeSelf());
    EXPECT_EQ(at(ui->popUpLeft), (eng::Vec2{144, 40}));
}

}  // namespace
