// What balance.csv says of the duels: win rates with their intervals, draws apart, the
// time to kill over won duels only, and flags against the line the prices predict.
#include <gtest/gtest.h>

#include "game/balance.h"

namespace {

// Checks the arithmetic behind the balance table on handmade results, without fighting a duel.
// Fixture collects weapons and their duels through add, summarize turns them into one row per
// weapon, and row finds a weapon's row by its id. All weapons must be added before summarize is
// called, because the price line is fitted over them together. The last test leaves the summary
// aside and sends duels through duelsCsv and readDuelsCsv.
DuelResult duel(DuelOutcome o, float seconds = 10, float dealt = 50, float taken = 20) {
    return {o, seconds, dealt, taken};
}

/// Weapons with their prices and the results of their duels.
struct Fixture {
    BalancePlan plan;
    // Runs parallel to results: entry i of one belongs to entry i of the other, so add must always
    // append to both.
    std::vector<DuelSpec> duels;
    std::vector<DuelResult> results;
    // An empty rs still enters the weapon in the plan, which gives a weapon that never fought.
    void add(const char* id, int price, bool priced, const std::vector<DuelResult>& rs) {
        plan.weapons.push_back({id, std::string("W") + id, price, priced});
        for (const DuelResult& r : rs) {
            // The battle index is the number of duels stored so far over all weapons: after a
            // weapon with four duels, the next one starts at 4.
            duels.push_back({id, "ref", static_cast<int>(duels.size()), 0});
            results.push_back(r);
        }
    }
    // The result refers into rows, so the caller must keep that vector alive. An unknown id throws
    // and thereby fails the test.
    const BalanceRow& row(const std::vector<BalanceRow>& rows, const char* id) {
        for (const BalanceRow& r : rows)
            if (r.weapon.id == id) return r;
        throw std::runtime_error("no row");
    }
};

// Wins take 4, 5 and 6 seconds in turn, losses 30 and draws 60. With 100 duels in all, the number
// of wins is the win rate in percent.
std::vector<DuelResult> rate(int wins, int losses, int draws = 0) {
    std::vector<DuelResult> rs;
    for (int i = 0; i < wins; ++i) rs.push_back(duel(DuelOutcome::Win, 4 + i % 3));
    for (int i = 0; i < losses; ++i) rs.push_back(duel(DuelOutcome::Loss, 30));
    for (int i = 0; i < draws; ++i) rs.push_back(duel(DuelOutcome::Draw, 60));
    return rs;
}

TEST(BalanceSummary, RatesIntervalsAndMeans) {
    Fixture f;
    f.add("a", 100, true,
          {duel(DuelOutcome::Win, 4, 100, 10), duel(DuelOutcome::Win, 8, 100, 30),
           duel(DuelOutcome::Draw, 60, 40, 40), duel(DuelOutcome::Loss, 20, 10, 100)});
    f.add("none", 200, true, {});
    const auto rows = summarize(f.plan, f.duels, f.results);
    const BalanceRow& a = f.row(rows, "a");
    EXPECT_EQ(a.duels, 4);
    EXPECT_EQ(a.wins, 2);
    EXPECT_EQ(a.draws, 1) << "a draw is neither won nor lost";
    EXPECT_EQ(a.losses, 1);
    // 2 wins in 4 duels: the draw stays in the divisor, otherwise the rate would be 2/3.
    EXPECT_DOUBLE_EQ(a.winRate, 0.5);
    EXPECT_NEAR(a.low, 0.150, 0.001);  // Wilson's 95% interval of 2 in 4
    EXPECT_NEAR(a.high, 0.850, 0.001);
    // (4 + 8) / 2 = 6; over all four duels it would be 23.
    EXPECT_DOUBLE_EQ(a.timeToKill, 6) << "over the won duels only";
    // Damage is averaged over all four duels, lost and drawn ones included: (100 + 100 + 40 + 10)
    // / 4.
    EXPECT_DOUBLE_EQ(a.dealt, 62.5);
    EXPECT_DOUBLE_EQ(a.taken, 45);
    const BalanceRow& none = f.row(rows, "none");
    EXPECT_EQ(none.duels, 0);
    // -1 stands for "no value", and the table below writes it as an empty field.
    EXPECT_EQ(none.timeToKill, -1);
    EXPECT_EQ(none.flag, "") << "a weapon that did not fight is not judged";

    const std::string csv = balanceCsv(rows);
    EXPECT_NE(csv.find("\na,Wa,100,4,2,1,1,0.5000,0.1500,0.8500,6.000,62.50,45.00,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\nnone,Wnone,200,0,0,0,0,0.0000,0.0000,0.0000,,0.00,0.00,,\n"),
              std::string::npos)
        << csv;
}

TEST(BalanceSummary, FlagsWeaponsOutOfLineWithTheirPrice) {
    Fixture f;
    // Six weapons on a line rising with the price, two far off it (their intervals clear
    // of the tolerance) that must not bend it, one near it, and a gift without a price.
    const char* line[] = {"p0", "p1", "p2", "p3", "p4", "p5"};
    // Prices 0 to 5000 with win rates 0.20 to 0.70, so the line is 0.20 + 0.10 per 1000 of price.
    for (int i = 0; i < 6; ++i) f.add(line[i], 1000 * i, true, rate(20 + 10 * i, 80 - 10 * i));
    f.add("cheap", 1500, true, rate(95, 5));
    f.add("dear", 3500, true, rate(5, 95));
    f.add("near", 2500, true, rate(48, 52));
    // Its price of 0 must not be read as "free", since the false says that it has none.
    f.add("gift", 0, false, rate(100, 0));
    const auto rows = summarize(f.plan, f.duels, f.results);
    struct Case {
        const char* id;
        const char* flag;
    };
    for (const Case& c : {Case{"cheap", "strong"}, Case{"dear", "weak"}, Case{"p0", ""},
                          Case{"p5", ""}, Case{"near", ""}, Case{"gift", "unpriced"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(f.row(rows, c.id).flag, c.flag);
    }
    EXPECT_EQ(f.row(rows, "gift").expected, -1) << "no price, no expectation";
    // 0.20 + 0.10 x 2.5 = 0.45. The narrow tolerance would expose even a slight pull by the two
    // outliers.
    EXPECT_NEAR(f.row(rows, "near").expected, 0.45, 1e-9) << "the line through the six";
    EXPECT_NEAR(f.row(rows, "cheap").expected, 0.35, 1e-9);
    EXPECT_NE(balanceCsv(rows).find("\ngift,Wgift,,100,100,0,0,1.0000"), std::string::npos)
        << "the price column is empty for a weapon without one";
}

TEST(BalanceSummary, NoLineWithOnePriceAndFewDuelsStayUnflagged) {
    Fixture f;
    f.add("x", 500, true, rate(10, 0));
    f.add("y", 500, true, rate(0, 10));
    for (const BalanceRow& r : summarize(f.plan, f.duels, f.results)) {
        EXPECT_EQ(r.expected, -1) << "one price fits no line";
        EXPECT_EQ(r.flag, "");
    }
    // Wilson's interval for 2 wins in 2 duels still reaches from about 0.34 to 1.
    Fixture g;  // a line, but two duels each: the intervals are too wide to judge
    g.add("x", 0, true, rate(2, 0));
    g.add("y", 1000, true, rate(1, 1));
    g.add("z", 2000, true, rate(0, 2));
    for (const BalanceRow& r : summarize(g.plan, g.duels, g.results)) EXPECT_EQ(r.flag, "");
}

TEST(BalanceSummary, DuelsCsvReadsBackExactly) {
    // The first seed is the largest unsigned 64-bit number, which a signed type or a double could
    // not carry through.
    std::vector<DuelSpec> duels{{"01", "44", 0, 18446744073709551615ull}, {"a", "b", 3, 7}};
    // One third has no finite decimal form, so the writer must give enough digits to restore the
    // same float.
    std::vector<DuelResult> results{duel(DuelOutcome::Win, 1.0f / 3, 0.1f, 33.333332f),
                                    duel(DuelOutcome::Draw, 60, 0, 1e-7f)};
    std::vector<DuelSpec> d2;
    std::vector<DuelResult> r2;
    ASSERT_EQ(readDuelsCsv(duelsCsv(duels, results), d2, r2), "");
    ASSERT_EQ(d2.size(), 2u);
    EXPECT_EQ(d2[0].seed, duels[0].seed);
    EXPECT_EQ(d2[1].battle, 3);
    EXPECT_EQ(r2[0].seconds, results[0].seconds) << "to the bit";
    EXPECT_EQ(r2[0].taken, results[0].taken);
    EXPECT_EQ(r2[1].taken, results[1].taken);
    EXPECT_EQ(r2[1].outcome, DuelOutcome::Draw);

    struct Bad {
        const char* text;
        const char* says;
    };
    const std::string head = "weapon,opponent,battle,seed,outcome,seconds,dealt,taken\n";
    // "nan" and "-2" would both parse as floats, so the reader has to check the value as well as
    // the syntax.
    for (const Bad& b : {Bad{"weapon,seed\n", "line 1"},
                         Bad{"01,44,0,1,win,1,2\n", "line 2: expected 8 fields"},
                         Bad{"01,44,x,1,win,1,2,3\n", "bad battle index"},
                         Bad{"01,44,0,1,win,nan,2,3\n", "bad number"},
                         Bad{"01,44,0,1,win,1,-2,3\n", "bad number"}}) {
        SCOPED_TRACE(b.text);
        std::vector<DuelSpec> d;
        std::vector<DuelResult> r;
        const std::string text = std::string(b.says) == "line 1" ? b.text : head + b.text;
        EXPECT_NE(readDuelsCsv(text, d, r).find(b.says), std::string::npos);
    }
}

}  // namespace
