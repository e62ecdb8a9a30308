// A sandbox battle of one player and twenty enemy fighters, headless, on one core: frames
// per second, and the game layer's cost beside Box2D's own step in the same world.
#include <chrono>
#include <cstdio>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"

namespace {
using Clock = std::chrono::steady_clock;
}

int main() {
    eng::log::LogCapture quiet;
    eng::App app;
    const char* args[] = {"bench", "--headless"};
    app.parse(2, args);
    GameContent content;
    if (std::string e = content.load(contentFolder()); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    installServices(app, content);
    if (std::string e = buildSandbox(app, content, SandboxOptions{}); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    eng::Scene& scene = app.scene();
    const eng::Object* enemy = content.templates->find("fighters/enemy");
    eng::Object* battle = scene.findPath("/Arena");
    for (int i = 1; i < 20; ++i)  // the sandbox has one already
        scene.instantiate(*enemy, {-12.0f + 1.3f * i, 1.0f + (i % 3), 0}, {0, 0, 0}, battle);

    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) scene.frame(kFrame);  // settle
    constexpr int kFrames = 3000;
    const eng::PhysicsWorld& physics = *eng::PhysicsWorld::of(scene);
    const double box2dBefore = physics.box2dSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.frame(kFrame);
    const double frameUs =
        std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;
    // Box2D's own step, timed inside the same run.
    const double box2dPerFrame = (physics.box2dSeconds() - box2dBefore) * 1e6 / kFrames;

    std::printf("bench sandbox_21_fighters_frame: %.1f us\n", frameUs);
    std::printf("bench sandbox_21_fighters_fps: %.0f fps\n", 1e6 / frameUs);
    std::printf("bench sandbox_box2d_step_per_frame: %.1f us\n", box2dPerFrame);
    std::printf("bench sandbox_game_layer_over_box2d: %.2f x\n",
                (frameUs - box2dPerFrame) / box2dPerFrame);
    return 0;
}
