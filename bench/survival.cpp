// A survival battle headless, on one core, as the program starts it (`--survival`: the game
// scene, the home's survival button pressed after its first frame, the autopilot playing):
// the frame time at each wave from 1 to 30. A wave is reached by giving the battle the
// counts it would have there (the kills before it, the enemies' hit points, the next
// threshold); the player is kept alive, so the top-ups go on and the wave's enemies, made
// with its hit points, come in as they do in play.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "fighters/player_manager.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/services.h"
#include "game/survival_start.h"
#include "modes/survival/local_for_survival.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWaves = 30;
constexpr int kSettle = 360;   // 6 s at a wave's counts before it is timed: a top-up check
constexpr int kFrames = 1200;  // 20 s timed per wave

void frame(eng::App& app) {
    app.scene().frame(kFrame);
    if (app.afterFrame) app.afterFrame();
}

/// The counts the battle has once `w` waves have begun (0: the first wave): each wave
/// gives 200 more enemy hit points, and each threshold is the one before plus the kills at
/// it (5, 10, 20, ...; held at the largest count past wave 28).
void reachWave(LocalForSurvival& l, int w) {
    l.wave = w;
    l.HpStart = 100 + 200 * w;
    l.sumKills = w == 0 ? 0.0f : static_cast<float>(5.0 * std::ldexp(1.0, w - 1));
    l.limitOneWave = static_cast<int>(
        std::min(5.0 * std::ldexp(1.0, w), static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

int main() {
    eng::log::LogCapture quiet;
    GameContent content;
    LevelTable table;
    std::string e = content.load(contentFolder());
    if (e.empty())
        e = readLevelTable(levelTableFile(contentFolder()), *content.catalogue, *content.templates,
                           table);
    if (e.empty()) e = addLevelTemplates(content, table);
    if (!e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    const std::string data = std::filesystem::temp_directory_path() / "ragbrawl-bench-survival";
    std::filesystem::create_directories(data);
    eng::setDataFolder(data);

    eng::App app;
    const char* args[] = {"bench", "--headless", "--seed", "1"};
    app.parse(4, args);
    installServices(app, content);
    if (std::string err = buildSurvival(app, content, true); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    LocalForSurvival* local = nullptr;
    for (int i = 0; i < 120 && !local; ++i) {
        frame(app);
        local = app.scene().findObjectOfType<LocalForSurvival>();
    }
    if (!local) {
        std::fprintf(stderr, "the survival battle did not start\n");
        return 1;
    }
    const eng::Ref<LocalForSurvival> battle = local;
    double wave20Us = 0;
    for (int w = 0; w < kWaves; ++w) {
        reachWave(*battle, w);
        const auto keepAlive = [&] {
            // Far more than any hit takes: the player stands through the timed frames.
            if (PlayerManager* p = battle->playerManager.get()) p->HP = 1e6f;
        };
        for (int i = 0; i < kSettle; ++i) {
            keepAlive();
            frame(app);
        }
        if (!battle || battle->wave != w || !battle->playerManager) {
            std::fprintf(stderr, "wave %d did not hold (the battle ended, moved on or lost its player)\n",
                         w + 1);
            return 1;
        }
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            keepAlive();
            frame(app);
        }
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;
        if (w + 1 == 20) wave20Us = us;
        std::printf("bench survival_wave_%02d: %.1f us/frame (%zu enemies, enemy HP %d)\n", w + 1, us,
                    battle->activeEnemies().size(), battle->HpStart);
    }
    std::printf("bench survival_wave_20_fps: %.0f fps\n", 1e6 / wave20Us);
    std::filesystem::remove_all(data);
    eng::resetDataFolder();
    return 0;
}
