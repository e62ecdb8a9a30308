#pragma once
/// One balance duel: a two-player round with both players on the autopilot, one holding the
/// weapon under test and the other a reference weapon, no weapon thrown or dropped in, until
/// one of them dies or the time limit is reached. And the pool of worker processes that
/// fights a list of duels on several cores.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/content.h"

/// One duel of a balance run. Its seed alone decides its course.
struct DuelSpec {
    std::string weapon;    // catalogue id held by the player's fighter
    std::string opponent;  // catalogue id held by the computer enemy
    int battle = 0;        // index among the duels of this pair, from 0; the weapon under
                           // test is player 1's when even, player 2's when odd
    uint64_t seed = 0;
};

enum class DuelOutcome { Win, Loss, Draw };  // seen from the weapon under test

struct DuelResult {
    DuelOutcome outcome = DuelOutcome::Draw;
    float seconds = 0;  // game time when the duel ended (the first death, or the limit)
    float dealt = 0;    // hit points the opponent lost
    float taken = 0;    // hit points the weapon's holder lost
};

/// The seed of a duel from the run's base seed, the two weapon ids and the battle index
/// (64-bit FNV-1a over them): the same duel has the same seed in every run, whichever
/// worker, job count or shard fights it.
uint64_t duelSeed(uint64_t base, const std::string& weapon, const std::string& opponent,
                  int battle);

/// Completes `content`, read from `folder`, as the program does before its game scene: the
/// level battles from the level table and the modes' battles. Once, before the duels are
/// fought (in the parent, so that no worker repeats it). Returns "" or the content's fault.
std::string prepareDuels(GameContent& content, const std::filesystem::path& folder);

/// Fights `duel` in this process in a fresh headless scene of its own, for at most
/// `timeLimit` seconds of game time from the fighters' start. Both fighters dying in the
/// same frame is a draw.
/// Returns "" or what is missing (an unknown weapon id, a missing template). Changes the
/// catalogue's equipped weapon: meant for a worker process.
std::string fightDuel(const GameContent& content, const DuelSpec& duel, float timeLimit,
                      DuelResult& out);

/// Fights one duel in a worker: "" with `out` filled, or why it could not be fought.
using DuelFighter = std::function<std::string(const DuelSpec&, DuelResult& out)>;

/// Fights every duel of `duels` on `jobs` worker processes, each duel in a process forked
/// from this one (so that no duel sees what an earlier one left in process-wide state).
/// `progress(done)` is called after each finished duel. `results` comes back in the order
/// of `duels`. Returns "" or the first failure (a duel that could not be built, or a
/// worker that crashed or ended without a result), naming the duel; no duel is started
/// after it and no result is returned then.
std::string fightDuels(const std::vector<DuelSpec>& duels, int jobs, const DuelFighter& fight,
                       std::vector<DuelResult>& results,
                       const std::function<void(size_t done)>& progress = {});
/// The same with `fightDuel` on `content`.
std::string fightDuels(const GameContent& content, const std::vector<DuelSpec>& duels,
                       float timeLimit, int jobs, std::vector<DuelResult>& results,
                       const std::function<void(size_t done)>& progress = {});
