// The coin wallet: animated changes of the stored total, overlapping changes, the balance
// callers check, and the rewarded actions.
#include "engine/platform/log.h"
#include "progression/setting_controller_ui.h"
#include "tests/wallet/wallet_fixture.h"

namespace wallet_test {
namespace {

// Follows coin changes from the call that starts them to the total stored in the preferences. Add
// and Buy leave a visible wallet's total alone at first and move it a step a frame, while
// balance() already includes what is still to come, and spend() decides by that. The tests
// therefore read the stored total at chosen frames, and let enough frames pass before they check a
// final sum.
TEST_F(WalletScene, ChangesCountOverHalfASecondAndLandExactly) {
    struct Case {
        const char* what;
        int start;
        bool buy;
        int value;
        // A change takes four equal steps and fractions are dropped from the stored total. A
        // purchase of 150 moves 37.5 a frame: 1000, 962.5, 925, 887.5, 850, stored as 962, 925,
        // 887 and 850.
        std::vector<int> steps;  // stored total right after the call, then after each frame
    } cases[] = {
        {"reward", 1000, false, 500, {1000, 1125, 1250, 1375, 1500}},
        {"purchase", 1000, true, 150, {1000, 962, 925, 887, 850}},
        {"whole balance", 275, true, 275, {275, 206, 137, 68, 0}},
        {"nothing", 40, false, 0, {40, 40, 40, 40, 40}},
        {"from an absent key", -1, false, 8, {0, 2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative start stands for a missing key, which has to count as 0.
        if (c.start < 0)
            eng::Preferences().deleteKey(prefkey::AllCoins);
        else
            setStored(c.start);
        frames(1);
        c.buy ? wallet->Buy(c.value) : wallet->Add(c.value);
        std::vector<int> seen{stored()};
        for (size_t i = 1; i < c.steps.size(); ++i) {
            frames(1);
            seen.push_back(stored());
        }
        EXPECT_EQ(seen, c.steps);
        frames(2);
        EXPECT_EQ(stored(), c.steps.back()) << "the change goes on past its end";
        EXPECT_EQ(wallet->coins, c.steps.back());
        for (const eng::Text* label : labels)
            EXPECT_EQ(label->text, std::to_string(c.steps.back()));
    }
}

TEST_F(WalletScene, OverlappingChangesBothReachTheTotal) {
    setStored(1000);
    wallet->Add(500);
    frames(2);         // 1250 shown, 250 still to come
    wallet->Buy(100);  // a purchase while the reward still counts
    // 1250 stored, plus 250 still to come, minus the 100 just spent, is 1400.
    EXPECT_EQ(wallet->balance(), 1400);
    frames(1);
    wallet->Add(40);
    // Eight frames are more than the four a change needs, so all three have ended: 1000 + 500 -
    // 100 + 40 = 1440.
    frames(8);
    EXPECT_EQ(stored(), 1440);
    EXPECT_EQ(wallet->balance(), 1440);
}

TEST_F(WalletScene, BalanceRefusesWhatTheRunningChangesAlreadySpent) {
    setStored(1000);
    frames(1);
    eng::log::LogCapture log;
    EXPECT_TRUE(wallet->spend(700));
    // The first step leaves the total at 1000: only the balance knows 700 are gone.
    EXPECT_EQ(stored(), 1000);
    EXPECT_FALSE(wallet->spend(700));
    EXPECT_TRUE(log.contains("You don't have enough money"));
    // Exactly the remaining 300 can still be spent, so the check has to accept an amount equal to
    // the balance.
    EXPECT_TRUE(wallet->spend(300));
    // The lowest total is tracked frame by frame because two purchases count down together, and a
    // dip below 0 could be hidden by a correct final value.
    int lowest = stored();
    for (int i = 0; i < 6; ++i) {
        frames(1);
        lowest = std::min(lowest, stored());
    }
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(lowest, 0);
}

TEST_F(WalletScene, AHiddenWalletNeverDropsCoins) {
    setStored(100);
    wallet->Add(400);
    frames(1);
    wallet->object().setActive(false);  // the screen closes in the middle of the count
    // One frame has brought the total to 200. No frame runs between hiding and this check, so the
    // other 300 must be stored at the moment of hiding.
    EXPECT_EQ(stored(), 500);
    wallet->Add(25);  // and a reward arrives while it is hidden
    EXPECT_EQ(stored(), 525);
    wallet->object().setActive(true);
    // Showing the wallet again must not resume the old count, which would pay the same coins
    // twice.
    frames(6);
    EXPECT_EQ(stored(), 525);
}

TEST_F(WalletScene, TotalStaysWithinTheIntRange) {
    // The start is 483647 below the largest int. The ten additions together pass it, and the total
    // has to stop there instead of wrapping to a negative number.
    setStored(2147000000);
    for (int i = 0; i < 10; ++i) wallet->AddMoney();
    frames(6);
    EXPECT_EQ(stored(), 2147483647);
}

TEST_F(WalletScene, StoreVideoPaysOnlyWhenWatched) {
    // The counter and the coins move separately. An absent counter becomes 1 even when the video
    // isn't watched, and a watched video adds one more, so absent ends at 2 and 4 ends at 5. An
    // unwatched video leaves a present 3 as it is.
    struct Case {
        eng::Ads::Outcome outcome;
        int videoStoreBefore;  // -1: absent
        int coins, videoStoreAfter;
    } cases[] = {
        {eng::Ads::Outcome::Always, -1, 300, 2},
        {eng::Ads::Outcome::Always, 4, 300, 5},
        {eng::Ads::Outcome::Never, -1, 0, 1},
        {eng::Ads::Outcome::Never, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoStoreBefore);
        setStored(0);
        eng::Preferences p;
        if (c.videoStoreBefore < 0)
            p.deleteKey(prefkey::videoStore);
        else
            p.setInt(prefkey::videoStore, c.videoStoreBefore);
        ads.setOutcome(c.outcome);
        wallet->viewVideo();
        EXPECT_EQ(stored(), 0) << "paid before the video ended";
        frames(8);
        EXPECT_EQ(stored(), c.coins);
        EXPECT_EQ(eng::Preferences().getInt(prefkey::videoStore), c.videoStoreAfter);
    }
}

TEST_F(WalletScene, RateAndLikeOpenTheirPagePayAndMarkTheirKey) {
    setStored(10);
    eng::log::LogCapture log;
    wallet->Rate();
    EXPECT_TRUE(log.contains("Ads: rating page https://ratings.example/ragbrawl"));
    wallet->LikeFanpage();
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://social.example/ragbrawl"});
    frames(6);
    // Both rewards count at the same time and together add 2000 to the 10 coins.
    EXPECT_EQ(stored(), 2010);
    eng::Preferences p;
    EXPECT_EQ(p.getString(prefkey::rate), "true");
    EXPECT_EQ(p.getString(prefkey::like), "true");
    wallet->ResetLikeAndRate();
    // The reset has to remove the keys themselves, since the test looks for their presence and not
    // for another value.
    EXPECT_FALSE(eng::Preferences().hasKey(prefkey::rate));
    EXPECT_FALSE(eng::Preferences().hasKey(prefkey::like));
}

TEST_F(WalletScene, RateAndLikePayOnceWhileTheSettingsScreenRuns) {
    eng::Object& screen = scene.createObject("Settings");
    auto& settings = screen.addComponent<SettingControllerUI>();
    settings.coins = wallet;
    settings.numberCoinsRate = &scene.createObject("RateLabel", &screen);
    settings.numberCoinsLike = &scene.createObject("LikeLabel", &screen);
    struct Case {
        bool rate;  // otherwise like
        // A pointer to the wallet's reward field lets one loop run the same checks for both
        // actions.
        int Coins::*reward;
        eng::Ref<eng::Object> label;
        void act(Coins& w) const { rate ? w.Rate() : w.LikeFanpage(); }
    } cases[] = {{true, &Coins::rateCoins, settings.numberCoinsRate},
                 {false, &Coins::likeCoins, settings.numberCoinsLike}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate ? "rate" : "like");
        setStored(0);
        frames(1);
        EXPECT_TRUE(c.label->activeSelf()) << "no key yet: the reward is offered";
        c.act(*wallet);
        frames(6);
        EXPECT_EQ(stored(), Coins::kActionCoins);
        // The reward field drops to 0 once the action is paid, so a second press has nothing to
        // add.
        EXPECT_EQ(wallet->*c.reward, 0);
        EXPECT_FALSE(c.label->activeSelf());
        c.act(*wallet);  // the button stays usable and pays nothing
        frames(6);
        EXPECT_EQ(stored(), Coins::kActionCoins);

        settings.ResetALL = true;  // offers both rewards again
        frames(1);
        // The flag is held for a single frame and cleared before the next press, so that the last
        // payment is made with resetting over.
        settings.ResetALL = false;
        EXPECT_EQ(wallet->*c.reward, Coins::kActionCoins);
        EXPECT_TRUE(c.label->activeSelf());
        c.act(*wallet);
        frames(6);
        EXPECT_EQ(stored(), 2 * Coins::kActionCoins);
    }
}

}  // namespace
}  // namespace wallet_test
