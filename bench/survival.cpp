// A survival battle headless on one core, as `--survival` starts it with the autopilot
// playing: the frame time in each wave up to 30 (the wave's enemies topped up to the limit
// and fighting), and the frames per second at wave 20.
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/platform/log.h"
#include "fighters/player_manager.h"
#include "game/content.h"
#include "game/services.h"
#include "game/survival_start.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

/// Puts the battle at the start of wave `n`, as its kills would have.
void reachWave(LocalForSurvival& l, int n) {
    while (l.wave < n) {
        l.sumKills = static_cast<float>(l.limitOneWave);
        l.waveStep();
    }
}

}  // namespace

int main() {
    eng::log::LogCapture quiet;
    auto app = std::make_unique<eng::App>();
    const char* args[] = {"bench", "--headless"};
    app->parse(2, args);
    GameContent content;
    if (std::string e = content.load(contentFolder()); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    installServices(*app, content);
    if (std::string e = buildSurvival(*app, content, true); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    eng::Scene& scene = app->scene();
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);  // the 0.75 s start
    LocalForSurvival* l = scene.findObjectOfType<CreateSurvival>()->running();
    if (!l || !l->playerManager) return 1;
    for (int wave = 0; wave <= 30; ++wave) {
        reachWave(*l, wave);
        // The player outlasts the measurement: what is timed is the wave, not the loss.
        if (PlayerManager* p = l->playerManager.get()) p->HP = p->maxHP = 1e9f;
        for (int i = 0; i < 600; ++i) scene.frame(kFrame);  // topped up and fighting
        constexpr int kFrames = 1200;
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) scene.frame(kFrame);
        const double us =
            std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;
        std::printf("bench survival_wave_%d_frame: %.1f us\n", wave, us);
        if (wave == 20) std::printf("bench survival_wave_20_fps: %.0f fps\n", 1e6 / us);
    }
    return 0;
}
