// Weapon figures: a frame with held weapons of the player side, the same with weapons of
// the enemy side (each starts a one-second routine every frame, so about sixty live
// routines per weapon), and a frame with a volley of skill projectiles in flight.
#include <chrono>
#include <cstdio>

#include "enemies/enemy_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "fighters/player_manager.h"
#include "weapons/skill_bullet_on_gun.h"
#include "weapons/weapon_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWeapons = 20;
constexpr int kShots = 100;

Weapon record() {
    Weapon w;
    w.id = "01";
    w.damage = 10;
    w.timesToCD = 3;
    w.countDownTime = 2;
    return w;
}

/// Average microseconds per frame over `frames` frames after a warm-up.
template <class Setup>
double frameUs(Setup setup, int frames = 600, int warmUp = 120) {
    eng::Scene scene;
    scene.addSystem<eng::PhysicsWorld>(scene).setGravity({0, 0});
    setup(scene);
    for (int i = 0; i < warmUp; ++i) scene.frame(kFrame);
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) scene.frame(kFrame);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

void heldWeapons(eng::Scene& scene, Weapon& w, bool enemySide) {
    for (int i = 0; i < kWeapons; ++i) {
        auto& fighter = scene.createObject("Fighter");
        fighter.setTag(enemySide ? "enemy" : "player");
        fighter.transform().setPosition({i * 4.0f, 0, 0});
        fighter.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
        if (enemySide) {
            fighter.addComponent<EnemyManager>();
        } else {
            fighter.addComponent<PlayerManager>();
        }
        auto& blade = scene.createObject("Blade", &fighter);
        blade.addComponent<eng::BoxCollider2D>().setSize({1, 0.2f});
        blade.addComponent<WeaponController>().weapon = &w;
    }
}

void volley(eng::Scene& scene) {
    for (int i = 0; i < kShots; ++i) {
        auto& shot = scene.createObject("Shot");
        shot.setTag("skillP");
        shot.transform().setPosition({0, i * 0.5f, 0});
        shot.addComponent<eng::Rigidbody2D>().setGravityScale(0);
        shot.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.1f});
        shot.addComponent<SkillBulletOnGun>();  // two seconds of flight
    }
}

}  // namespace

int main() {
    eng::log::LogCapture quiet;  // the weapons log the missing sound manager
    Weapon w = record();
    const double player = frameUs([&](eng::Scene& s) { heldWeapons(s, w, false); });
    const double enemy = frameUs([&](eng::Scene& s) { heldWeapons(s, w, true); });
    // Measured within the shots' two-second life, while their routines pile up.
    const double shots = frameUs(volley, 60, 30);
    std::printf("bench weapons_frame_player_held_%d: %.1f us\n", kWeapons, player);
    std::printf("bench weapons_frame_enemy_held_%d: %.1f us\n", kWeapons, enemy);
    std::printf("bench weapons_enemy_vs_player_held: %.2f x\n", enemy / player);
    std::printf("bench weapons_frame_projectiles_%d: %.1f us\n", kShots, shots);
    return 0;
}
