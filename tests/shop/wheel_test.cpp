// The lucky wheel: draws follow the weights, the wheel stops inside the drawn sector, and
// each kind of prize is paid once and saved; turns come from the budget or a video.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/lucky_spin_controller.h"
#include "shop/power_ui.h"
#include "tests/shop/shop_fixture.h"

namespace {

using shop_test::ShopScreen;

// Draws a large sample from the shipped loot table and compares each entry's share of the wins
// with its weight divided by the total weight. The fixed seed makes the sample the same in each
// run, so a tolerance that passes once keeps passing until the table or the draw changes.
TEST(WheelDraw, FollowsTheLootTableWeights) {
    std::string error;
    std::unique_ptr<Catalogue> catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
    ASSERT_TRUE(catalogue) << error;
    const std::vector<DropCurrency>& table = catalogue->wheel().LootTable;
    int total = 0;
    for (const DropCurrency& e : table) total += e.DropRarity;
    eng::Random random(2024);
    constexpr int kDraws = 100000;
    std::vector<int> drawn(table.size());
    for (int i = 0; i < kDraws; ++i) {
        const int e = wheel::drawEntry(table, 100, random);
        // A negative result would become a huge index once cast to size_t, so the test must stop
        // here rather than carry on.
        ASSERT_GE(e, 0) << "a draw at 100 % never fails";
        ++drawn[static_cast<size_t>(e)];
    }
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        const double expected = double(table[i].DropRarity) / total;
        // The margin has a relative and a fixed part, so rare entries get room too: an expected
        // share of 0.2 may be off by 0.003, a share of 0.01 by 0.0011.
        EXPECT_NEAR(double(drawn[i]) / kDraws, expected, 0.01 * expected + 0.001);
    }
}

TEST(WheelDraw, WeightsDecideEvenForTwoEqualEntriesAndZeroNeverWins) {
    std::vector<DropCurrency> table(3);
    table[0].DropRarity = 1;
    table[1].DropRarity = 0;
    table[2].DropRarity = 1;
    eng::Random random(5);
    std::map<int, int> drawn;
    // Results are counted in a map, so a failed draw would be filed under -1 instead of indexing
    // out of range, and the entry that is never drawn reads as 0 below.
    for (int i = 0; i < 10000; ++i) ++drawn[wheel::drawEntry(table, 100, random)];
    EXPECT_EQ(drawn[1], 0);
    EXPECT_NEAR(drawn[0], 5000, 300);
    EXPECT_NEAR(drawn[2], 5000, 300);
    // The draw's own chance: at 1 % only r of 0 or 1 out of 101 succeeds.
    int won = 0;
    // Two of 101 equally likely values succeed, so 101000 tries give about 101000 * 2 / 101 = 2000
    // wins. The comparison yields 0 or 1, which is added to the count.
    for (int i = 0; i < 101000; ++i) won += wheel::drawEntry(table, 1, random) >= 0;
    EXPECT_NEAR(won, 2000, 250);
    // With no weight to share out there is no entry to pick, so the result is -1 even though the
    // chance is 100 %.
    EXPECT_EQ(wheel::drawWeighted({0, 0}, 100, random), -1);
}

TEST(WheelSpin, StopsExactlyOnTheDrawnSector) {
    for (int sector : kWheelSectors) {
        SCOPED_TRACE(sector);
        // Five full turns (1800 degrees) come on top of the sector, and the sign gives the
        // direction: sector 45 ends at -1845, which lands on -45.
        const float final = -static_cast<float>(sector + 1800);
        EXPECT_FLOAT_EQ(wheel::rotationAt(-45, final, wheel::kSpinSeconds), final);
        EXPECT_FLOAT_EQ(wheel::rotationAt(-45, final, 0), -45);
        const int landing = wheel::landingAngle(final);
        // Sector 360 ends at -2160, a whole number of turns, so it lands on 0 and not on -360.
        EXPECT_EQ(landing, sector == 360 ? 0 : -sector);
        // The pointer at the top is inside the sector drawn around `sector` degrees.
        float previous = 0;
        for (float t = 0; t <= wheel::kSpinSeconds; t += 0.25f) {
            // The start is 0 and the final angle is negative, so each sample must be no higher
            // than the one before; the small allowance covers float rounding.
            const float a = wheel::rotationAt(0, final, t);
            EXPECT_LE(a, previous + 1e-3f) << "the wheel only turns one way";
            previous = a;
        }
    }
}

class Wheel : public ShopScreen {
  protected:
    LuckySpinController& wheel() { return *screen->getComponent<LuckySpinController>(); }
    /// A table whose only entry lands on `angle`.
    void only(int angle, int coins = 0) {
        DropCurrency e;
        e.angle = angle;
        e.name = "prize";
        e.coins = coins;
        e.sprite = "ui/coin";
        e.DropRarity = 1;
        // This replaces the table held by the component on the current screen, so call it after
        // open() or restart(). With one entry and a chance of 100 the draw has a single possible
        // result.
        wheel().LootTable = {e};
        wheel().dropChange = 100;
    }
    /// A turn through the paid-turn button, to the popup.
    void spin() {
        // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
        ASSERT_TRUE(part<eng::Button>("Side/Spin").click());
        // Runs the whole spin plus 1.5 seconds, turned into a frame count, so that the award and
        // the popup have happened when it returns.
        frames(static_cast<int>((wheel::kSpinSeconds + 1.5f) / shop_test::kFrame));
    }
};

TEST_F(Wheel, EachPrizeKindIsPaidOnceAndSaved) {
    // Seeded once for the whole loop: the cases share one sequence of draws, so reordering them or
    // adding one changes which costume or weapon is won.
    eng::random().setSeed(11);
    struct Case {
        const char* name;
        int angle;
        int coins;
    } cases[] = {{"coins", 315, 250}, {"costume", 270, 0}, {"weapon", 180, 0},
                 {"three power-ups", 90, 0}, {"one power-up", 45, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreRecords();
        setCoins(0);
        open("wheel");
        only(c.angle, c.coins);
        // Counted after the screen is open and before the turn, so the difference afterwards is
        // the prize alone.
        int owned = 0, amounts = 0;
        for (const Cotsume* x : content->catalogue->cotsumes()) owned += x->checkBuy;
        for (const Weapon* x : content->catalogue->weapons()) owned += x->checkBuy;
        for (const Power* x : content->catalogue->powers()) amounts += x->amount;
        spin();
        EXPECT_TRUE(shown("Reward")) << "the popup follows the award";
        // The rotation keeps its full turns: for angle 315 it reads -2115, not -315.
        EXPECT_FLOAT_EQ(part<eng::RectTransform>("Wheel/Circle").object().transform().localEulerAngles().z,
                        -static_cast<float>(c.angle + 1800));
        // Two balances are involved. The wheel's own budget starts at 1000, pays 300 for the turn
        // and gets the coins won (950 for a win of 250), while the wallet, set to 0 above, gets
        // the win without paying for the turn.
        EXPECT_EQ(wheel().CurrentCoinsAmount, 1000 - 300 + c.coins);
        EXPECT_EQ(coins(), c.coins) << "coins reach the wallet, once";
        int ownedAfter = 0, amountsAfter = 0, savedAmounts = 0;
        for (const Cotsume* x : content->catalogue->cotsumes()) ownedAfter += x->checkBuy;
        for (const Weapon* x : content->catalogue->weapons()) ownedAfter += x->checkBuy;
        for (const Power* x : content->catalogue->powers()) {
            amountsAfter += x->amount;
            savedAmounts += savedPower(x->id);
        }
        const bool item = c.angle == 270 || c.angle == 180;
        // A prize already owned can be won again; the draw is seeded, so it is new here.
        EXPECT_EQ(ownedAfter, owned + (item ? 1 : 0));
        const int units = c.angle == 90 ? 3 : c.angle == 45 ? 1 : 0;
        EXPECT_EQ(amountsAfter, amounts + units);
        if (units) {
            EXPECT_EQ(savedAmounts, amountsAfter) << "the power file has the prize";
        }
        if (c.angle == 270) {
            int savedOwned = 0;
            const std::optional<SkinData> saved = SaveSystem::LoadSkin();
            ASSERT_TRUE(saved);
            // The number of owned costumes read back from disk must match the records, so a prize
            // that was added in memory but not written shows up as a difference.
            for (const skin& s : saved->W) savedOwned += s.checkBuy;
            int recordOwned = 0;
            for (const Cotsume* x : content->catalogue->cotsumes()) recordOwned += x->checkBuy;
            EXPECT_EQ(savedOwned, recordOwned);
        }
        if (c.angle == 180) {
            int savedOwned = 0;
            const std::optional<WeaponData> saved = SaveSystem::LoadWeapon();
            ASSERT_TRUE(saved);
            // The leading :: selects the save-row type at global scope, whatever members of the
            // same name the fixture has.
            for (const ::weapon& w : saved->W) savedOwned += w.checkBuy;
            int recordOwned = 0;
            for (const Weapon* x : content->catalogue->weapons()) recordOwned += x->checkBuy;
            EXPECT_EQ(savedOwned, recordOwned);
        }
    }
}

TEST_F(Wheel, TheBudgetAllowsThreeTurnsAndTheQuestStopsAtFive) {
    open("wheel");
    // A coin prize of 0 leaves the cost as the only change to the budget: 1000, 700, 400, 100. The
    // last is less than the 300 a turn costs, so the button goes off.
    only(360, 0);
    for (int turn = 1; turn <= 3; ++turn) spin();
    EXPECT_EQ(wheel().CurrentCoinsAmount, 100);
    EXPECT_FALSE(part<eng::Button>("Side/Spin").interactable);
    EXPECT_FALSE(part<eng::Button>("Side/Spin").click());
    EXPECT_EQ(content->catalogue->findQuest("07")->number, 3);
    wheel().CurrentCoinsAmount = 10000;
    // The refilled budget needs a frame to reach the button; spin() fails if its click is refused.
    frames(1);
    for (int turn = 4; turn <= 6; ++turn) spin();
    // Six turns have been made by now, but the count holds at 5, both in the record and in the
    // file.
    EXPECT_EQ(content->catalogue->findQuest("07")->number, 5);
    std::optional<QuestData> saved = SaveSystem::LoadQuest();
    ASSERT_TRUE(saved);
    for (const ::quest& q : saved->Q)
        if (q.id == "07") {
            EXPECT_EQ(q.number, 5);
        }
}

TEST_F(Wheel, VideoTurnsStopAtThreeAndDoublingCapsPowerUps) {
    open("wheel");
    only(360, 100);
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(part<eng::Button>("Side/VideoSpin").click());
        frames(static_cast<int>((wheel::kSpinSeconds + 1.5f) / shop_test::kFrame));
    }
    EXPECT_EQ(part<eng::Text>("Side/VideoSpin/Count").text, "3 / 3");
    EXPECT_FALSE(part<eng::Button>("Side/VideoSpin").interactable);
    // Three turns cost 900 and win back 300, which leaves 400.
    EXPECT_EQ(wheel().CurrentCoinsAmount, 1000 - 3 * 300 + 3 * 100) << "a video turn still costs";
    restart("wheel");
    EXPECT_FALSE(part<eng::Button>("Side/VideoSpin").interactable) << "for good";

    // Doubling a coin win pays the wallet again, not the budget.
    only(315, 250);
    // Taken before the turn, so the 500 below is the win of 250 plus the same amount again for
    // doubling.
    const int before = coins();
    spin();
    ASSERT_TRUE(part<eng::Button>("Reward/Panel/Double").click());
    frames(6);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(wheel().CurrentCoinsAmount, 1000 - 300 + 250);
    EXPECT_FALSE(shown("Reward"));

    // Doubling three power-ups raises each again, never above its maximum, and saves.
    for (Power* p : content->catalogue->powers()) p->amount = p->maxAmount - 1;
    // Each power-up starts one below its maximum: with a maximum of 10, the win takes 9 to 10 and
    // doubling must leave it there instead of making 11.
    only(90);
    spin();
    ASSERT_TRUE(part<eng::Button>("Reward/Panel/Double").click());
    frames(1);
    for (Power* p : content->catalogue->powers()) {
        EXPECT_LE(p->amount, p->maxAmount);
        EXPECT_EQ(savedPower(p->id), p->amount);
    }
}

}  // namespace

namespace {

// The wheel screen carries its own copy of the loot table; it must stay the catalogue's.
TEST_F(Wheel, TheScreenDrawsFromTheCatalogueLootTable) {
    // The table is compared as the screen loaded it, so only() must not be called here.
    open("wheel");
    const LuckySpinController& w = *screen->getComponent<LuckySpinController>();
    const WheelLoot& loot = content->catalogue->wheel();
    EXPECT_EQ(w.dropChange, loot.dropChange);
    // Equal sizes are required before the loop, which uses one index for both tables.
    ASSERT_EQ(w.LootTable.size(), loot.LootTable.size());
    for (size_t i = 0; i < loot.LootTable.size(); ++i) {
        const DropCurrency &a = w.LootTable[i], &b = loot.LootTable[i];
        EXPECT_TRUE(a.angle == b.angle && a.name == b.name && a.coins == b.coins &&
                    a.sprite == b.sprite && a.DropRarity == b.DropRarity)
            << "entry " << i << " differs from content/catalogue/wheel.json";
    }
}

}  // namespace
