// The worker processes that fight a balance run: results come back in the order of the
// duels whatever order the workers finish in, and a worker that fails, crashes or ends
// without a result stops the run with a message naming its duel, never a hole or a zero
// in the results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "game/balance_duel.h"
#include "tests/fixtures/temp_folder.h"

namespace {

std::vector<DuelSpec> sixDuels() {
    std::vector<DuelSpec> duels;
    for (int b = 0; b < 6; ++b) duels.push_back({"w", "o", b, duelSeed(1, "w", "o", b)});
    return duels;
}

TEST(BalanceWorkers, ResultsComeBackInTheOrderOfTheDuels) {
    // The first duels take longest, so that the workers finish in reverse.
    const DuelFighter fight = [](const DuelSpec& d, DuelResult& out) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * (6 - d.battle)));
        out = {d.battle % 2 ? DuelOutcome::Win : DuelOutcome::Loss, 1.5f * d.battle,
               static_cast<float>(d.seed % 1000), 0.25f};
        return std::string();
    };
    const std::vector<DuelSpec> duels = sixDuels();
    std::vector<size_t> seen;
    std::vector<DuelResult> results;
    ASSERT_EQ(fightDuels(duels, 3, fight, results, [&](size_t done) { seen.push_back(done); }), "");
    ASSERT_EQ(results.size(), duels.size());
    for (size_t i = 0; i < duels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].outcome, i % 2 ? DuelOutcome::Win : DuelOutcome::Loss);
        EXPECT_EQ(results[i].seconds, 1.5f * static_cast<float>(i));
        EXPECT_EQ(results[i].dealt, static_cast<float>(duels[i].seed % 1000));
        EXPECT_EQ(results[i].taken, 0.25f);
    }
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3, 4, 5, 6}));
}

TEST(BalanceWorkers, AFailingOrDyingWorkerIsReportedAndStopsTheRun) {
    struct Case {
        const char* what;
        void (*fail)();
        const char* says;
    };
    const Case cases[] = {
        {"killed", [] { raise(SIGKILL); }, "the worker died of signal 9"},
        {"exits", [] { _exit(7); }, "the worker ended with exit code 7 without a result"},
        {"throws", [] { throw std::runtime_error("no arena in the content"); },
         ": no arena in the content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TempFolder tmp;
        const std::string started = tmp.path();
        // Duel 2 fails; each worker leaves a file behind to show that it was started.
        const DuelFighter fight = [&](const DuelSpec& d, DuelResult& out) {
            std::ofstream(started + "/" + std::to_string(d.battle)) << "started";
            if (d.battle == 2) c.fail();
            out = {DuelOutcome::Win, 1, 2, 3};
            return std::string();
        };
        const std::vector<DuelSpec> duels = sixDuels();
        std::vector<DuelResult> results;
        const std::string e = fightDuels(duels, 1, fight, results);
        EXPECT_NE(e.find("duel w against o #2 (seed " + std::to_string(duels[2].seed) + ")"),
                  std::string::npos)
            << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
        EXPECT_TRUE(results.empty()) << "no results from a run with a hole in it";
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(std::filesystem::exists(started + "/" + std::to_string(b)), b <= 2)
                << "duel " << b << ": nothing is started after the failure";
    }
}

TEST(BalanceWorkers, ADuelThatCannotBeBuiltIsReportedWithItsReason) {
    const DuelFighter fight = [](const DuelSpec& d, DuelResult& out) {
        out = {};
        return d.battle == 4 ? std::string("unknown weapon id \"w\"") : std::string();
    };
    std::vector<DuelResult> results;
    const std::string e = fightDuels(sixDuels(), 4, fight, results);
    EXPECT_NE(e.find("duel w against o #4"), std::string::npos) << e;
    EXPECT_NE(e.find(": unknown weapon id \"w\""), std::string::npos) << e;
    EXPECT_TRUE(results.empty());
}

}  // namespace
