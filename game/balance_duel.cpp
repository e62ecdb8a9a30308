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

#include "enemies/ai.h"
#include "enemies/cotsume_controller.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_manager.h"
#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "game/sandbox.h"
#include "game/services.h"
#include "progression/catalogue.h"
#include "progression/setting_controller_ui.h"
#include "shop/skin_ui.h"
#include "weapons/pick_weapon.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The reference opponent's steering speed: the middle of what a battle draws (40 to 65),
// so that the opponent is the same in every duel and only the seed varies its moves.
constexpr float kOpponentForce = 52;
constexpr float kOpponentSkillTimer = 5;  // seconds to its first skill, as in battle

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

uint64_t duelSeed(uint64_t base, const std::string& weapon, const std::string& opponent,
                  int battle) {
    uint64_t h = fnv1a(14695981039346656037ull, &base, sizeof base);
    // The lengths keep ("1", "23") apart from ("12", "3").
    for (const std::string* s : {&weapon, &opponent}) {
        const uint64_t n = s->size();
        h = fnv1a(h, &n, sizeof n);
        h = fnv1a(h, s->data(), s->size());
    }
    const int64_t b = battle;
    return fnv1a(h, &b, sizeof b);
}

std::string fightDuel(const GameContent& content, const DuelSpec& duel, float timeLimit,
                      DuelResult& out) {
    Catalogue& catalogue = *content.catalogue;
    Weapon* held = catalogue.findWeapon(duel.weapon);
    if (!held) return "unknown weapon id \"" + duel.weapon + "\"";
    if (!catalogue.findWeapon(duel.opponent))
        return "unknown opponent weapon id \"" + duel.opponent + "\"";
    const eng::Object* arena = content.templates->find("arena");
    const eng::Object* player = content.templates->find("fighters/player");
    const eng::Object* enemy = content.templates->find("fighters/computer_enemy");
    const eng::Object* weapons = content.templates->find("weapons/weapon_manager");
    if (!arena || !player || !enemy || !weapons)
        return "a duel needs the templates arena, fighters/player, fighters/computer_enemy "
               "and weapons/weapon_manager";
    // The player's fighter starts with the equipped weapon.
    for (Weapon* w : catalogue.weapons()) w->checkUse = w == held;

    eng::App app;
    const char* args[] = {"ragbrawl", "--headless"};
    if (app.parse(2, args) >= 0) return "the duel's command line was refused";
    eng::random().setSeed(duel.seed);
    installServices(app, content);
    eng::Scene& scene = app.scene();
    eng::Object& root = scene.instantiate(*arena);
    scene.instantiate(*weapons, &root);  // the weapon list; no drops: each keeps its own
    if (auto problems = content.templates->checkSceneRefs(scene); !problems.empty())
        return problems.front();
    // The screens a battle reads: the costume store and the settings.
    eng::Object* screens = root.find("Screens");
    eng::Object& menu = screens ? *screens : root;
    auto& skins = scene.createObject("Costumes", &menu).addComponent<SkinUI>();
    skins.cotsume = catalogue.cotsumes();
    auto& settings = scene.createObject("Settings", &menu).addComponent<SettingControllerUI>();

    auto place = [&](const eng::Object& what, eng::Vec3 at) -> eng::Object& {
        eng::Object& f = scene.instantiate(what, at, {0, 0, 0}, &root);
        if (MultipleTargetsCamera::Instance) MultipleTargetsCamera::Instance->targets.push_back(f);
        return f;
    };
    eng::Object& hero = place(*player, {-4, 0, 0});
    auto* me = hero.getComponent<PlayerManager>();
    if (!me) return "fighters/player has no PlayerManager";
    me->setting = &settings;
    if (auto* costume = hero.getComponent<CotsumeController>()) skins.controller = costume;
    eng::Object& foe = place(*enemy, {3, 0.55f, 0});
    auto* them = foe.getComponent<EnemyManager>();
    if (!them) return "fighters/computer_enemy has no EnemyManager";
    if (auto* ai = foe.getComponent<AI>()) {
        ai->force = kOpponentForce;
        ai->timeSkill = kOpponentSkillTimer;
    }
    if (auto* create = foe.getComponent<CreateWeaponE>()) create->idItem = duel.opponent;
    // The same costume on every opponent: the default one, first of the catalogue.
    if (auto* dress = foe.getComponent<CotsumeControllerEnemy>(); dress && !catalogue.cotsumes().empty())
        dress->id = catalogue.cotsumes().front()->id;

    auto& pilot = scene.createObject("Duel").addComponent<Autopilot>();
    pilot.pull = scene.findObjectOfType<Pull>();
    pilot.player = me;
    pilot.hand = hero.getComponent<PickWeapon>();
    pilot.enemies = {eng::Ref<EnemyManager>(them)};
    pilot.throwEvery = 1e30f;  // the weapon under test stays in hand

    // The first frame's starts put the costumes on: hit points count from then on.
    scene.frame(kFrame);
    const float myStart = me->HP, theirStart = them->HP;
    const int64_t limit = eng::framesFor(timeLimit, kFrame);
    out = {};
    int64_t frame = 1;
    for (; frame < limit && me->HP > 0 && them->HP > 0; ++frame) scene.frame(kFrame);
    out.seconds = static_cast<float>(scene.time().time);
    out.dealt = std::max(0.0f, theirStart - std::max(0.0f, them->HP));
    out.taken = std::max(0.0f, myStart - std::max(0.0f, me->HP));
    const bool won = them->HP <= 0, lost = me->HP <= 0;
    out.outcome = won == lost ? DuelOutcome::Draw : won ? DuelOutcome::Win : DuelOutcome::Loss;
    return "";
}

namespace {

/// What a worker sends back through its pipe: the result, or why the duel failed.
struct WorkerReply {
    DuelResult result;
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
        std::snprintf(reply.error, sizeof reply.error, "%s", error.c_str());
    }
    const char* p = reinterpret_cast<const char*>(&reply);
    size_t left = sizeof reply;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(3);
        p += n, left -= static_cast<size_t>(n);
    }
    _exit(0);  // no destructors, no exit handlers: the parent's state is the parent's
}

struct Running {
    size_t index;
    int fd;
    std::string reply;  // the bytes read so far
};

}  // namespace

std::string fightDuels(const std::vector<DuelSpec>& duels, int jobs, const DuelFighter& fight,
                       std::vector<DuelResult>& results,
                       const std::function<void(size_t done)>& progress) {
    results.assign(duels.size(), {});
    std::map<pid_t, Running> running;
    std::string failure;
    size_t next = 0, done = 0;
    std::fflush(nullptr);  // nothing buffered is written twice by a worker
    while ((next < duels.size() && failure.empty()) || !running.empty()) {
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
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                failure = std::string("cannot start a worker: ") + std::strerror(errno);
                break;
            }
            running[pid] = {next++, fds[0], {}};
        }
        if (running.empty()) break;
        // Read what the workers send while they run (a reply may not fit a full pipe).
        std::vector<pollfd> polls;
        for (auto& [pid, r] : running)
            if (r.fd >= 0) polls.push_back({r.fd, POLLIN, 0});
        if (!polls.empty() && poll(polls.data(), polls.size(), 50) > 0)
            for (auto& [pid, r] : running)
                for (const pollfd& p : polls)
                    if (p.fd == r.fd && (p.revents & (POLLIN | POLLHUP))) {
                        char buf[4096];
                        const ssize_t n = read(r.fd, buf, sizeof buf);
                        if (n > 0) r.reply.append(buf, static_cast<size_t>(n));
                        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                            close(r.fd);
                            r.fd = -1;
                        }
                    }
        for (auto it = running.begin(); it != running.end();) {
            Running& r = it->second;
            int status = 0;
            if (r.fd >= 0 || waitpid(it->first, &status, 0) != it->first) {
                ++it;
                continue;
            }
            const DuelSpec& duel = duels[r.index];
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
                std::memcpy(&reply, r.reply.data(), sizeof reply);
                reply.error[sizeof reply.error - 1] = 0;
                if (reply.error[0] && failure.empty())
                    failure = describeDuel(duel) + ": " + reply.error;
                results[r.index] = reply.result;
                ++done;
                if (progress) progress(done);
            }
            it = running.erase(it);
        }
    }
    if (!failure.empty()) results.clear();
    return failure;
}

std::string fightDuels(const GameContent& content, const std::vector<DuelSpec>& duels,
                       float timeLimit, int jobs, std::vector<DuelResult>& results,
                       const std::function<void(size_t done)>& progress) {
    return fightDuels(
        duels, jobs,
        [&](const DuelSpec& duel, DuelResult& out) { return fightDuel(content, duel, timeLimit, out); },
        results, progress);
}
