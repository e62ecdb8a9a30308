/*
 * Fights single duels in the real game scene, without a window, and runs many of them in parallel
 * processes. A duel's seed is hashed from what is fought, and prepareDuels adds the battles to the
 * content before any duel is placed. fightDuel then builds a scene, puts one weapon in each seat,
 * steps fixed frames until a fighter falls or time runs out, and turns the hit points into a
 * result. fightDuels forks one worker per duel, collects each reply through a pipe and stores it
 * at the duel's own index, so the order of finishing does not matter.
 */
#include "game/balance_duel.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <tuple>

#include "enemies/enemy_manager.h"
#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "fighters/player_manager.h"
#include "game/adventure.h"
#include "game/battle_stage.h"
#include "game/game_scene.h"
#include "game/levels.h"
#include "game/mode_watch.h"
#include "game/sandbox.h"
#include "game/services.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "progression/catalogue.h"
#include "progression/weapon_manager.h"
#include "weapons/pick_weapon.h"

namespace {

// Duels advance by this fixed step of game time, however long a frame takes to compute.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStartWithin = 5;  // seconds the round may take to place its fighters

// FNV-1a: mixes `n` bytes into `h`, wrapping at 64 bits. Passing the result on as the next `h`
// hashes several pieces as one stream.
uint64_t fnv1a(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::string describeDuel(const DuelSpec& d) {
    return "duel " + d.weapon + " against " + d.opponent + " #" + std::to_string(d.battle) +
           " (seed " + std::to_string(d.seed) + ")";
}

}  // namespace

// The seed depends only on these four values, not on the duel's place in a list, so a duel keeps
// its seed whichever shard fights it. Changing the order or width of the hashed pieces changes
// every seed.
uint64_t duelSeed(uint64_t base, const std::string& weapon, const std::string& opponent,
                  int battle) {
    uint64_t h = fnv1a(14695981039346656037ull, &base, sizeof base);
    // The lengths keep ("1", "23") apart from ("12", "3").
    for (const std::string* s : {&weapon, &opponent}) {
        // The fixed 64-bit width keeps the hashed bytes independent of the size of size_t.
        const uint64_t n = s->size();
        h = fnv1a(h, &n, sizeof n);
        h = fnv1a(h, s->data(), s->size());
    }
    const int64_t b = battle;
    return fnv1a(h, &b, sizeof b);
}

// Returns "" or the first fault, and stops there. The content may then hold only part of the
// additions, so it should not be used for duels after a failure.
std::string prepareDuels(GameContent& content, const std::filesystem::path& folder) {
    // The game scene as the program makes it: the level select's buttons and the level
    // battles from the level table, and the modes' battles.
    LevelTable levels;
    if (std::string e = readLevelTable(levelTableFile(folder), *content.catalogue,
                                       *content.templates, levels);
        !e.empty())
        return e;
    if (std::string e = addLevelTemplates(content, levels); !e.empty()) return e;
    return addModeBattles(content);
}

// Returns "" with `out` filled, or the reason the duel could not be fought. Although `content` is
// const, the catalogue it points to is changed (the equipped flags), and so is the global random
// generator; fightDuels keeps both changes inside a worker process.
std::string fightDuel(const GameContent& content, const DuelSpec& duel, float timeLimit,
                      DuelResult& out) {
    Catalogue& catalogue = *content.catalogue;
    Weapon* tested = catalogue.findWeapon(duel.weapon);
    Weapon* reference = catalogue.findWeapon(duel.opponent);
    if (!tested) return "unknown weapon id \"" + duel.weapon + "\"";
    if (!reference) return "unknown opponent weapon id \"" + duel.opponent + "\"";
    // The seats alternate: in battle 0 the tested weapon is player 1's, in battle 1 player 2's.
    // Over an even number of consecutive battles, an advantage of one seat weighs equally on both
    // weapons.
    const bool testedIsOne = duel.battle % 2 == 0;
    Weapon* one = testedIsOne ? tested : reference;
    Weapon* two = testedIsOne ? reference : tested;

    eng::App app;
    const char* args[] = {"ragbrawl", "--headless"};
    // A negative value means that the program should go on; anything else is an exit code.
    if (app.parse(2, args) >= 0) return "the duel's command line was refused";
    // Seeded before the scene is built, so that random draws made while placing the game repeat
    // too.
    eng::random().setSeed(duel.seed);
    installServices(app, content);
    eng::Scene& scene = app.scene();
    std::string error;
    eng::Object* menu = placeGame(scene, *content.templates, error);
    if (!menu) return error;
    auto* create = menu->getComponent<CreatePVP>();
    if (!create) return "the game has no CreatePVP";
    eng::Ref<CreatePVP> launcher = create;
    ModeWatch& watch = watchMode(
        scene,
        [launcher]() -> eng::Object* {
            LocalForPVP* l = launcher ? launcher->running() : nullptr;
            return l ? &l->object() : nullptr;
        },
        true, true);
    if (!watch.pilot || !watch.pilot2) return "the two-player round has no autopilots";
    for (Autopilot* pilot : {watch.pilot.get(), watch.pilot2.get()})
        pilot->throwEvery = 1e30f;  // each weapon stays in its hand
    // Player 2 starts with the first weapon of its holder when none there is equipped: a
    // holder of its own gives it the other weapon of the duel.
    auto& holder = scene.createObject("DuelHolder").addComponent<WeaponManager>();
    holder.weaponItem = {two};

    // The menu's first frame loads the progress; then player 1's weapon is equipped and the
    // round asked for, as the home screen's button does.
    scene.frame(kFrame);
    for (Weapon* w : catalogue.weapons()) w->checkUse = w == one;
    create->ActionWavePVP();
    // The round places its fighters a moment after it is asked for; they start the frame
    // after, so that the holder is swapped in between.
    LocalForPVP* round = nullptr;
    // Stops at the first frame that has a round running. Stepping on would let the fighters start
    // before the holder is swapped.
    for (int64_t f = eng::framesFor(kStartWithin, kFrame); f > 0 && !round; --f) {
        scene.frame(kFrame);
        round = create->running();
    }
    if (!round) return "the two-player round placed no fighters";
    round->numberAcceptWeapon = 0;  // no weapons dropped in
    auto players = round->object().getComponentsInChildren<PlayerManager>();
    auto seconds = round->object().getComponentsInChildren<EnemyManager>();
    auto hands = round->object().getComponentsInChildren<PickWeaponP2>();
    // Exactly one of each is required, as the front() calls below take the first without a further
    // check.
    if (players.size() != 1 || seconds.size() != 1 || hands.size() != 1)
        return "the two-player round did not place one fighter per player";
    hands.front()->weaponManager = holder;
    // A fighter's object may vanish during the duel, so these references are tested again before
    // each use.
    eng::Ref<PlayerManager> p1 = players.front();
    eng::Ref<EnemyManager> p2 = seconds.front();

    // The first frame's starts put the costumes and weapons on: the duel counts from then.
    scene.frame(kFrame);
    if (!p1 || !p2) return "a fighter of the duel is gone at its start";
    // Each holds the weapon of its seat, or the duel would judge something else.
    const auto* hand1 = p1->object().getComponent<PickWeapon>();
    const auto* hand2 = p2->object().getComponent<PickWeaponP2>();
    for (const auto& [hand, want, who] :
         {std::tuple<const WeaponPicker*, const Weapon*, const char*>{hand1, one, "player 1"},
          {hand2, two, "player 2"}}) {
        // A missing hand or weapon controller counts as holding nothing. The comparison is by
        // pointer, so the weapon must be the catalogue's own entry.
        const Weapon* held = hand && hand->weaponController ? hand->weapon : nullptr;
        if (held != want)
            return std::string(who) + " holds " +
                   (held ? "weapon \"" + held->id + "\"" : std::string("nothing")) +
                   " instead of \"" + want->id + "\"";
    }
    // Time and hit points are read after the starting frame, so that neither the set-up time nor
    // what the starts do to HP enters the result.
    const double startTime = scene.time().time;
    const float oneStart = p1->HP, twoStart = p2->HP;
    const int64_t limit = eng::framesFor(timeLimit, kFrame);
    for (int64_t f = 0; f < limit && p1 && p2 && p1->HP > 0 && p2->HP > 0; ++f)
        scene.frame(kFrame);
    // A fighter that is gone counts as having 0 hit points, and so as dead.
    const float oneHP = p1 ? p1->HP : 0, twoHP = p2 ? p2->HP : 0;
    // Damage beyond the last hit point does not count: from 100 down to -20 is a loss of 100, not
    // 120. Ending above the starting HP counts as 0, not as negative damage.
    const float oneLost = std::max(0.0f, oneStart - std::max(0.0f, oneHP));
    const float twoLost = std::max(0.0f, twoStart - std::max(0.0f, twoHP));
    const bool oneDied = oneHP <= 0, twoDied = twoHP <= 0;
    out = {};
    out.seconds = static_cast<float>(scene.time().time - startTime);
    out.dealt = testedIsOne ? twoLost : oneLost;
    out.taken = testedIsOne ? oneLost : twoLost;
    // Translates seats back to weapons. In battle 1 the tested weapon is player 2's, so player 1's
    // death is a win. When both died in the same frame, or neither did before the limit, `won`
    // equals `lost` and the duel is a draw.
    const bool won = testedIsOne ? twoDied : oneDied, lost = testedIsOne ? oneDied : twoDied;
    out.outcome = won == lost ? DuelOutcome::Draw : won ? DuelOutcome::Win : DuelOutcome::Loss;
    return "";
}

namespace {

/// What a worker sends back through its pipe: the result, or why the duel failed.
struct WorkerReply {
    DuelResult result;
    // An empty text means success. The reply crosses the pipe as raw bytes, so it must stay free
    // of pointers and owning members; hence a fixed array in place of a std::string.
    char error[512] = {};
};

[[noreturn]] void runWorker(const DuelFighter& fight, const DuelSpec& duel, int fd) {
    WorkerReply reply;
    {
        eng::log::LogCapture quiet;  // the game's diagnostics stay in the worker
        std::string error;
        try {
            error = fight(duel, reply.result);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Cuts a longer message to 511 characters and always ends it with a zero.
        std::snprintf(reply.error, sizeof reply.error, "%s", error.c_str());
    }
    const char* p = reinterpret_cast<const char*>(&reply);
    size_t left = sizeof reply;
    // One write may take only part of the reply, so the rest is sent in further turns. Exit code 3
    // tells the parent that the reply did not get through.
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(3);
        p += n, left -= static_cast<size_t>(n);
    }
    _exit(0);  // no destructors, no exit handlers: the parent's state is the parent's
}

struct Running {
    // The duel's position in both `duels` and `results`.
    size_t index;
    // The pipe's reading end, or -1 once it is closed and the worker only has to be reaped.
    int fd;
    std::string reply;  // the bytes read so far
};

}  // namespace

// Keeps up to `jobs` workers going and returns "" or the first failure. After a failure no new
// worker starts, but those running are still drained and reaped, so that no child process or pipe
// is left behind.
std::string fightDuels(const std::vector<DuelSpec>& duels, int jobs, const DuelFighter& fight,
                       std::vector<DuelResult>& results,
                       const std::function<void(size_t done)>& progress) {
    results.assign(duels.size(), {});
    std::map<pid_t, Running> running;
    std::string failure;
    size_t next = 0, done = 0;
    std::fflush(nullptr);  // nothing buffered is written twice by a worker
    while ((next < duels.size() && failure.empty()) || !running.empty()) {
        // A `jobs` of 0 or less still runs one worker at a time; otherwise nothing would ever
        // start.
        while (failure.empty() && next < duels.size() &&
               running.size() < static_cast<size_t>(std::max(1, jobs))) {
            int fds[2];
            if (pipe(fds) != 0) {
                failure = std::string("cannot make a worker's pipe: ") + std::strerror(errno);
                break;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                runWorker(fight, duels[next], fds[1]);
            }
            // The parent must drop its copy of the writing end, or read() would never report the
            // end of the reply. Doing so before the next fork also keeps later workers from
            // inheriting it.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                failure = std::string("cannot start a worker: ") + std::strerror(errno);
                break;
            }
            // `next` moves on only here, after the fork, because the child reads duels[next].
            running[pid] = {next++, fds[0], {}};
        }
        // Reached when a pipe or fork failed with no worker left to wait for.
        if (running.empty()) break;
        // Read what the workers send while they run (a reply may not fit a full pipe).
        std::vector<pollfd> polls;
        for (auto& [pid, r] : running)
            if (r.fd >= 0) polls.push_back({r.fd, POLLIN, 0});
        // Wakes as soon as a pipe has data or is closed, and after 50 ms at the latest.
        if (!polls.empty() && poll(polls.data(), polls.size(), 50) > 0)
            for (auto& [pid, r] : running)
                for (const pollfd& p : polls)
                    if (p.fd == r.fd && (p.revents & (POLLIN | POLLHUP))) {
                        char buf[4096];
                        const ssize_t n = read(r.fd, buf, sizeof buf);
                        if (n > 0) r.reply.append(buf, static_cast<size_t>(n));
                        // A read of 0 bytes means the worker has closed its end, so the reply is
                        // as complete as it will get. After EINTR or EAGAIN the pipe stays open
                        // for the next turn.
                        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                            close(r.fd);
                            r.fd = -1;
                        }
                    }
        for (auto it = running.begin(); it != running.end();) {
            Running& r = it->second;
            int status = 0;
            // The blocking wait is tried only once the pipe has closed, when the worker is
            // exiting, so it hardly holds up the others. A worker whose wait was interrupted stays
            // in the map for another turn.
            if (r.fd >= 0 || waitpid(it->first, &status, 0) != it->first) {
                ++it;
                continue;
            }
            const DuelSpec& duel = duels[r.index];
            // A clean exit is not enough: the reply must also have exactly the expected size
            // before its bytes are taken as a WorkerReply.
            if (WIFSIGNALED(status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                r.reply.size() != sizeof(WorkerReply)) {
                if (failure.empty())
                    failure = describeDuel(duel) + ": the worker " +
                              (WIFSIGNALED(status)
                                   ? "died of signal " + std::to_string(WTERMSIG(status)) + " (" +
                                         strsignal(WTERMSIG(status)) + ")"
                                   : "ended with exit code " + std::to_string(WEXITSTATUS(status)) +
                                         " without a result");
            } else {
                WorkerReply reply;
                // Copied into a real object, because the string's buffer need not be aligned for
                // one.
                std::memcpy(&reply, r.reply.data(), sizeof reply);
                reply.error[sizeof reply.error - 1] = 0;
                if (reply.error[0] && failure.empty())
                    failure = describeDuel(duel) + ": " + reply.error;
                // Stored by index, so `results` matches the order of `duels` even when a later
                // duel ends first.
                results[r.index] = reply.result;
                ++done;
                if (progress) progress(done);
            }
            it = running.erase(it);
        }
    }
    // A failed run hands back no results at all, so that unfought duels, which hold default
    // values, cannot be mistaken for real ones.
    if (!failure.empty()) results.clear();
    return failure;
}

std::string fightDuels(const GameContent& content, const std::vector<DuelSpec>& duels,
                       float timeLimit, int jobs, std::vector<DuelResult>& results,
                       const std::function<void(size_t done)>& progress) {
    // Each worker fights on its forked copy of `content`, so one duel's changes to the catalogue
    // never reach another. The references captured here stay valid, as the call returns only after
    // its workers are done.
    return fightDuels(
        duels, jobs,
        [&](const DuelSpec& duel, DuelResult& out) { return fightDuel(content, duel, timeLimit, out); },
        results, progress);
}
