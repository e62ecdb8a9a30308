// Sandbox battles of one player against 5, 10, 20 and 50 computer enemies with their real
// steering and weapons, headless, on one core: frame time and frames per second at each
// size, and the cost per fighter against the smallest battle.
#include <chrono>
#include <cstdio>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

/// Microseconds per frame, 0 when the battle cannot be built.
double measure(const GameContent& content, int enemies) {
    eng::random().setSeed(7);
    eng::App app;
    const char* args[] = {"bench", "--headless"};
    app.parse(2, args);
    installServices(app, content);
    SandboxOptions options;
    options.autopilot = true;
    options.enemies = enemies;
    if (std::string e = buildSandbox(app, content, options); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 0;
    }
    eng::Scene& scene = app.scene();
    for (int i = 0; i < 120; ++i) scene.frame(kFrame);  // past the enemies' first second
    constexpr int kFrames = 1200;
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.frame(kFrame);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    return us / kFrames;
}

}  // namespace

int main() {
    eng::log::LogCapture quiet;
    GameContent content;
    if (std::string e = content.load(contentFolder()); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    double perEnemy5 = 0;
    for (int n : {5, 10, 20, 50}) {
        const double frameUs = measure(content, n);
        if (frameUs <= 0) return 1;
        std::printf("bench enemy_ai_%d_frame: %.1f us\n", n, frameUs);
        std::printf("bench enemy_ai_%d_fps: %.0f fps\n", n, 1e6 / frameUs);
        const double perEnemy = frameUs / (n + 1);
        std::printf("bench enemy_ai_%d_per_fighter: %.1f us\n", n, perEnemy);
        if (n == 5)
            perEnemy5 = perEnemy;
        else
            std::printf("bench enemy_ai_%d_per_fighter_over_5: %.2f x\n", n, perEnemy / perEnemy5);
    }
    return 0;
}
