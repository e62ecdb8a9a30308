// The balance simulator as a designer runs it: the same seeds give the same results
// whatever the worker count and the sharding, a merge of shards writes what one whole run
// writes, and bad command lines are refused with exit code 2.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/balance.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Runs balanceCommand inside the test process as a shell would and judges it by its exit code, its
// two text streams and the files it leaves in a temporary folder. smallRun composes the arguments,
// balance turns them into argc and argv and returns a Ran, and slurp reads output files back for
// byte comparison. Each test makes its own TempFolder, so no state passes between tests. Within a
// test the order matters: shards must be fought before the merge that reads their folders. A merge
// whose folders do not fit together ends with code 1.
struct Ran {
    // Starts at a code that no test expects, so a Ran that was never filled cannot pass for a
    // finished command.
    int code = -1;
    std::string out, err;
};

// Puts the program name first, as main receives it, so the single argument "--balance" arrives
// with a count of 2.
Ran balance(std::vector<std::string> args) {
    std::vector<const char*> argv{"ragbrawl"};
    // These pointers lead into the strings of args, which this function owns and leaves unchanged,
    // so they stay valid for the whole call.
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Ran r;
    r.code = balanceCommand(static_cast<int>(argv.size()), argv.data(), out, err, false);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// A file that cannot be opened gives an empty string, not an error, so callers that compare two
// files must also check that one has content. Binary mode keeps the bytes as they are, which the
// PNG needs.
std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A small run: two weapons (the cheapest and the dearest) against two opponents, short duels.
std::vector<std::string> smallRun(const std::string& dir, std::vector<std::string> more) {
    std::vector<std::string> a{"--balance", dir,          "--battles",  "2",   "--weapons",
                               "01,48",     "--opponents", "01,44",     "--time-limit", "6"};
    // The extra options go behind the fixed ones, so a test adds only what it varies: jobs, shard
    // or seed.
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

TEST(BalanceCommand, SameResultsWhateverTheJobsAndShardsAndTheMergeEqualsTheWholeRun) {
    fixtures::TempFolder tmp;
    const std::string one = tmp / "one", four = tmp / "four", merged = tmp / "merged";
    Ran r = balance(smallRun(one, {"--jobs", "1"}));
    ASSERT_EQ(r.code, 0) << r.err;
    // 2 weapons x 2 opponents x 2 battles = 8 duels.
    EXPECT_NE(r.out.find("balance: 8 duels of 2 weapons against 2 opponents"), std::string::npos)
        << r.out;
    r = balance(smallRun(four, {"--jobs", "4"}));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> mergeArgs{"--balance-merge", merged};
    for (const char* k : {"3", "1", "2"}) {  // in any order
        const std::string dir = tmp / (std::string("shard") + k);
        r = balance(smallRun(dir, {"--jobs", "2", "--shard", std::string(k) + "/3"}));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("(shard " + std::string(k) + "/3)"), std::string::npos);
        mergeArgs.push_back(dir);
    }
    r = balance(mergeArgs);
    ASSERT_EQ(r.code, 0) << r.err;

    // The run with one worker is the reference for the run with four and for the merge.
    const std::string duels = slurp(one + "/duels.csv");
    EXPECT_EQ(slurp(four + "/duels.csv"), duels);
    EXPECT_EQ(slurp(merged + "/duels.csv"), duels);
    for (const char* file : {"/balance.csv", "/balance_run.json", "/balance.png"}) {
        SCOPED_TRACE(file);
        // Without this check two missing files would both read as empty and compare as equal.
        EXPECT_FALSE(slurp(one + file).empty());
        EXPECT_EQ(slurp(four + file), slurp(one + file));
        EXPECT_EQ(slurp(merged + file), slurp(one + file));
    }
    EXPECT_NE(slurp(tmp / "shard1/duels.csv"), duels) << "a shard holds a slice only";

    // Each duel carries the seed of its weapons and battle, and the seeds make duels differ.
    std::vector<DuelSpec> specs;
    std::vector<DuelResult> results;
    // An empty string means that the text was read; otherwise the result is the error message.
    // Stopping here keeps the checks below from indexing lists that were not filled.
    ASSERT_EQ(readDuelsCsv(duels, specs, results), "");
    ASSERT_EQ(specs.size(), 8u);
    std::set<std::string> courses;
    for (size_t i = 0; i < specs.size(); ++i) {
        // No run above passes --seed, so the 1 pins the seed that a run uses when the option is
        // left out.
        EXPECT_EQ(specs[i].seed, duelSeed(1, specs[i].weapon, specs[i].opponent, specs[i].battle));
        // Damage dealt and taken serve as the fingerprint of a duel; the set drops repeats, so its
        // size is the number of distinct courses.
        courses.insert(std::to_string(results[i].dealt) + "/" + std::to_string(results[i].taken));
    }
    EXPECT_GT(courses.size(), 1u) << "every duel played the same";
    std::istringstream csv(slurp(one + "/balance.csv"));
    std::string header, first;
    std::getline(csv, header);
    std::getline(csv, first);
    EXPECT_EQ(header.substr(0, 41), "weapon,name,price,duels,wins,draws,losses");
    // The weapon has 2 opponents x 2 battles = 4 duels. Its price of 0 is written as a real price,
    // unlike the empty field of a weapon without one.
    EXPECT_EQ(first.substr(0, 19), "01,Rusty Sword,0,4,") << first;
}

TEST(BalanceCommand, AnotherSeedFightsOtherDuels) {
    fixtures::TempFolder tmp;
    ASSERT_EQ(balance(smallRun(tmp / "a", {"--seed", "1"})).code, 0);
    ASSERT_EQ(balance(smallRun(tmp / "b", {"--seed", "2"})).code, 0);
    // The seed of each duel is a column of duels.csv, so the files differ once the seeds do, even
    // where two duels end alike.
    EXPECT_NE(slurp(tmp / "a/duels.csv"), slurp(tmp / "b/duels.csv"));
}

TEST(BalanceCommand, UsageErrors) {
    fixtures::TempFolder tmp;
    // Shared by the cases and never created by the test itself, so the check after the loop covers
    // them all at once.
    const std::string out = tmp / "out";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // An option standing where the folder belongs is not taken for a folder name. The shard cases
    // 0/3 and 4/3 lie just outside the valid 1 to 3.
    const Case cases[] = {
        {{"--balance"}, "needs the output folder"},
        {{"--balance", "--battles", "3"}, "needs the output folder"},
        {{"--balance", out}, "needs --battles N"},
        {{"--balance", out, "--battles"}, "--battles needs a value"},
        {{"--balance", out, "--battles", "0"}, "--battles takes a whole number"},
        {{"--balance", out, "--battles", "ten"}, "--battles takes a whole number"},
        {{"--balance", out, "--battles", "3", "--jobs", "0"}, "--jobs takes"},
        {{"--balance", out, "--battles", "3", "--shard", "4/3"}, "--shard takes K/M"},
        {{"--balance", out, "--battles", "3", "--shard", "0/3"}, "--shard takes K/M"},
        {{"--balance", out, "--battles", "3", "--shard", "2"}, "--shard takes K/M"},
        {{"--balance", out, "--battles", "3", "--time-limit", "0"}, "--time-limit takes"},
        {{"--balance", out, "--battles", "3", "--frobnicate", "1"}, "unknown option"},
        {{"--balance", out, "--battles", "3", "--weapons", "01,zz"}, "unknown weapon id \"zz\""},
        {{"--balance", out, "--battles", "3", "--opponents", "01,01"}, "named twice"},
        {{"--balance-merge"}, "needs the output folder"},
        {{"--balance-merge", out}, "needs the shards' folders"},
        {{"--balance-merge", out, tmp.path(), "--jobs"}, "unknown option"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        // Shows the whole command line when a check in this round fails.
        SCOPED_TRACE(line);
        const Ran r = balance(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: ragbrawl --balance OUT_DIR"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(out)) << "a refused command writes nothing";
}

// These command lines are well formed and only the contents of the folders are wrong, hence code 1
// and not the usage code 2.
TEST(BalanceCommand, MergeRefusesIncompleteDoubledOrForeignShards) {
    fixtures::TempFolder tmp;
    const std::string s1 = tmp / "s1", s2 = tmp / "s2", other = tmp / "other";
    // One weapon, one opponent and two battles make 2 duels. ASSERT_EQ needs a function returning
    // void and, when it fails, leaves only this lambda, not the test.
    auto run = [&](const std::string& dir, std::vector<std::string> more) {
        std::vector<std::string> a{"--balance",   dir,   "--battles", "2", "--weapons",
                                   "01",          "--opponents", "01", "--time-limit", "2",
                                   "--jobs",      "1"};
        a.insert(a.end(), more.begin(), more.end());
        ASSERT_EQ(balance(a).code, 0);
    };
    run(s1, {"--shard", "1/2"});
    run(s2, {"--shard", "2/2"});
    // The same slice as s2 but under another seed, so only the seed marks it as part of a
    // different plan.
    run(other, {"--shard", "2/2", "--seed", "9"});
    const std::string merged = tmp / "merged";
    struct Case {
        std::vector<std::string> shards;
        const char* says;
    };
    const Case cases[] = {
        {{s1}, "shards missing of 2: 2"},
        {{s1, s1}, "shard 1 is given twice"},
        {{s1, other}, "fought another plan"},
        {{s1, tmp / "nowhere"}, "no balance_run.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> a{"--balance-merge", merged};
        a.insert(a.end(), c.shards.begin(), c.shards.end());
        const Ran r = balance(a);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // All cases merge into the same folder, so a table written by any refused merge would show
        // up here.
        EXPECT_FALSE(std::filesystem::exists(merged + "/balance.csv"));
    }
    // A damaged duel list is refused, naming its line.
    std::ofstream(s2 + "/duels.csv", std::ios::app) << "01,01,7,1,won,1,2,3\n";
    // s1 and s2 form a complete set, which leaves the damaged line as the only ground for refusal.
    const Ran r = balance({"--balance-merge", merged, s1, s2});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("duels.csv: line 3: outcome \"won\""), std::string::npos) << r.err;
}

}  // namespace
