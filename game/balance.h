#pragma once
/// For designers: the balance simulator. `ragbrawl --balance OUT_DIR --battles N` fights
/// autopilot-against-autopilot duels (two-player rounds) for every weapon of the catalogue
/// against a reference set of opponents, on all cores, and writes into OUT_DIR:
///   balance.csv       one row per weapon: price, win rate with its 95% interval, mean time
///                     to kill, mean damage dealt and taken, and a flag when the strength is
///                     out of line with the price;
///   balance.png       the win rate against the price, with the line the prices predict;
///   duels.csv         one row per duel (what a merge combines);
///   balance_run.json  what was fought: battles, time limit, seed, shard, weapons, opponents.
/// `--shard K/M` fights the K-th of M slices of the duels; `ragbrawl --balance-merge
/// OUT_DIR SHARD_DIR...` combines the M slices into the outputs one whole run writes.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/balance_duel.h"

/// A weapon as the balance run sees it.
struct BalanceWeapon {
    std::string id, name;
    int price = 0;        // coins
    bool priced = false;  // sold for coins (not a gift, a video unlock or a level asset)
};

/// What a run fights: every weapon against every opponent `battles` times, in that order.
struct BalancePlan {
    int battles = 0;
    float timeLimit = 60;  // seconds of game time per duel; then it is a draw
    uint64_t seed = 1;     // the run's base seed, mixed into every duel's
    int shard = 1, shards = 1;
    std::vector<BalanceWeapon> weapons;
    std::vector<std::string> opponents;  // weapon ids the reference opponents hold

    /// The duels of the shard, in plan order (every M-th duel of the whole list, from the
    /// K-th on), each with its seed.
    std::vector<DuelSpec> duels() const;
    /// The plan as balance_run.json holds it, and back ("" or the fault).
    std::string json() const;
    static std::string fromJson(const std::string& text, BalancePlan& out);
};

/// One row of balance.csv.
struct BalanceRow {
    BalanceWeapon weapon;
    int duels = 0, wins = 0, draws = 0, losses = 0;
    double winRate = 0, low = 0, high = 0;  // wins / duels and its 95% Wilson interval
    double timeToKill = -1;                 // mean seconds of the won duels; -1: none won
    double dealt = 0, taken = 0;            // mean hit points per duel
    double expected = -1;  // the win rate the fit over priced weapons gives its price; -1: none
    std::string flag;      // "strong", "weak", "unpriced" or ""
};

/// How far the whole interval must lie from the price's expected win rate to flag.
constexpr double kBalanceTolerance = 0.10;

/// Sums the results (in the order of `plan.duels()`, all shards) per weapon, fits a line
/// of the win rate against the price over the priced weapons (a robust one, when they have
/// two prices at least) and flags those whose interval lies wholly more than the tolerance
/// above ("strong") or below ("weak") the line.
std::vector<BalanceRow> summarize(const BalancePlan& plan, const std::vector<DuelSpec>& duels,
                                  const std::vector<DuelResult>& results);

/// The CSV texts.
std::string balanceCsv(const std::vector<BalanceRow>& rows);
std::string duelsCsv(const std::vector<DuelSpec>& duels, const std::vector<DuelResult>& results);
/// Reads a duels.csv text; "" or the first fault (its line number).
std::string readDuelsCsv(const std::string& text, std::vector<DuelSpec>& duels,
                         std::vector<DuelResult>& results);

/// Draws the chart of `rows` into a PNG file; "" or what failed.
std::string drawBalanceChart(const std::vector<BalanceRow>& rows,
                             const std::filesystem::path& file);

/// The program's arguments start one of the two commands.
bool isBalanceCommand(std::string_view arg);
/// Runs `--balance` or `--balance-merge` from the program's arguments (argv[1] names it).
/// Exit code 0 with the outputs written, 1 when the content, a duel, a shard or a file
/// fails (the reason on `err`), 2 for a usage error. The summary and flags go to `out`,
/// the progress bar to `err` when `progressBar` (the program: when stderr is a terminal).
int balanceCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   bool progressBar);
/// The same on stdout and stderr.
int balanceCommand(int argc, const char* const* argv);
