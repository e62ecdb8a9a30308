// Sandbox battles headless on one core, one player against one enemy and against twenty:
// the whole frame beside Box2D's own step in the same world, timed inside the same run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double frameUs = 0;
    double box2dUs = 0;  // Box2D's own step, per frame
};

/// Plays the sandbox with `enemies` enemy fighters; false when it cannot be built.
bool measure(int enemies, Figures& out) {
    auto app = std::make_unique<eng::App>();
    const char* args[] = {"bench", "--headless"};
    app->parse(2, args);
    GameContent content;
    if (std::string e = content.load(contentFolder()); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }
    installServices(*app, content);
    if (std::string e = buildSandbox(*app, content, SandboxOptions{}); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }
    eng::Scene& scene = app->scene();
    const eng::Object* enemy = content.templates->find("fighters/enemy");
    eng::Object* battle = scene.findPath("/Arena");
    for (int i = 1; i < enemies; ++i)  // the sandbox has one already
        scene.instantiate(*enemy, {-12.0f + 1.3f * i, 1.0f + (i % 3), 0}, {0, 0, 0}, battle);

    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) scene.frame(kFrame);  // settle
    constexpr int kFrames = 3000;
    eng::PhysicsWorld& physics = *eng::PhysicsWorld::of(scene);
    physics.timeBox2dSteps(true);
    const double box2dBefore = physics.box2dSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.frame(kFrame);
    out.frameUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;
    out.box2dUs = (physics.box2dSeconds() - box2dBefore) * 1e6 / kFrames;
    return true;
}

}  // namespace

// A whole-number argument plays that many enemies alone (for a profiler); other arguments
// (the program's path that `make bench` passes) are ignored.
int main(int argc, char** argv) {
    eng::log::LogCapture quiet;
    std::vector<int> counts{1, 20};
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0) counts = {n};
    for (int enemies : counts) {
        Figures f;
        if (!measure(enemies, f)) return 1;
        std::printf("bench sandbox_1_vs_%d_frame: %.1f us\n", enemies, f.frameUs);
        std::printf("bench sandbox_1_vs_%d_fps: %.0f fps\n", enemies, 1e6 / f.frameUs);
        std::printf("bench sandbox_1_vs_%d_box2d_step_per_frame: %.1f us\n", enemies, f.box2dUs);
        std::printf("bench sandbox_1_vs_%d_frame_over_box2d: %.2f x\n", enemies,
                    f.frameUs / f.box2dUs);
    }
    return 0;
}
