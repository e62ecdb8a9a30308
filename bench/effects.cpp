// Skill effect figures, from the shipped content: twenty rag-doll fighters in the arena,
// each holding a different catalogue weapon and firing its skill whenever its cooldown
// allows (frames per second), and two hundred live projectiles in flight (the frame's
// cost beyond Box2D's own step).
#include <chrono>
#include <cstdio>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFighters = 20;
constexpr int kProjectiles = 200;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Battle {
    explicit Battle(const GameContent& content) {
        physics = &scene.addSystem<eng::PhysicsWorld>(scene);
        physics->setLayerMatrix(content.layers);
        scene.addSystem<TemplateSource>(*content.templates);
    }
    eng::Scene scene;
    eng::PhysicsWorld* physics = nullptr;
};

/// Frames per second of `kFighters` rag-doll fighters in the arena (the player and enemies
/// in a row), each holding a different catalogue weapon with a skill and firing it
/// whenever its cooldown allows, over ten seconds of play. The skill uses are counted so
/// that a figure without firing cannot pass for one.
double firingFps(const GameContent& content, int& uses) {
    Battle b(content);
    eng::Object& arena = b.scene.instantiate(*content.templates->find("arena"));
    std::vector<eng::Ref<WeaponController>> weapons;
    int placed = 0;
    for (Weapon* w : content.catalogue->weapons()) {
        if (placed == kFighters) break;
        const eng::Object* t = content.templates->find(w->weaponPrefab);
        if (w->maxskillDamage == 0 || !t) continue;
        const char* kind = placed == 0 ? "fighters/player" : "fighters/enemy";
        eng::Object& fighter = b.scene.instantiate(*content.templates->find(kind),
                                                   {placed * 1.1f - 10.5f, 0, 0}, {0, 0, 0}, &arena);
        eng::Object* hand = fighter.find("LowerArm_L");
        eng::Object& held = b.scene.instantiate(*t, hand->transform().position(), {0, 0, 0}, hand);
        weapons.push_back(held.getComponent<WeaponController>());
        ++placed;
    }
    const int frames = 600;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        for (auto& w : weapons)
            if (w && w->acceptToFire) w->Skill();
        b.scene.frame(kFrame);
    }
    const double fps = frames / secondsSince(t0);
    uses = 0;
    for (auto& w : weapons)
        if (w) uses += w->skillUses;
    return fps;
}

/// Milliseconds per frame beyond Box2D's step with `kProjectiles` rockets in flight.
double projectileOverheadMs(const GameContent& content) {
    Battle b(content);
    b.physics->setGravity({0, 0});
    eng::Object* rocket = const_cast<eng::Object*>(content.templates->find("weapons/skills/bazooka"));
    rocket->setTag("skillP");
    for (int i = 0; i < kProjectiles; ++i) {
        eng::Object& r = b.scene.instantiate(*rocket, {0, i * 0.6f, 0}, {0, 0, 0});
        r.getComponent<eng::Rigidbody2D>()->setGravityScale(0);
    }
    b.scene.frame(kFrame);
    const int frames = 60;  // within the rockets' flight
    b.physics->timeBox2dSteps(true);
    const double box2d0 = b.physics->box2dSeconds();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) b.scene.frame(kFrame);
    const double total = secondsSince(t0);
    return (total - (b.physics->box2dSeconds() - box2d0)) * 1000 / frames;
}

}  // namespace

int main() {
    eng::log::LogCapture quiet;  // no sound manager in these scenes
    GameContent content;
    if (std::string e = content.load(contentFolder()); !e.empty()) {
        std::fprintf(stderr, "bench effects: %s\n", e.c_str());
        return 1;
    }
    int uses = 0;
    const double fps = firingFps(content, uses);
    if (uses < kFighters) {
        std::fprintf(stderr, "bench effects: only %d skill uses by %d fighters\n", uses, kFighters);
        return 1;
    }
    std::printf("bench effects_fighters_%d_firing: %.0f fps\n", kFighters, fps);
    std::printf("bench effects_projectiles_%d_beyond_box2d: %.3f ms\n", kProjectiles,
                projectileOverheadMs(content));
    return 0;
}
