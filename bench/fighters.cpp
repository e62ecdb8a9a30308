// Fighter figures: a frame of a battle of rag dolls, and the same frame while every limb
// is hurt (each hurt limb starts one timed routine per frame).
#include <chrono>
#include <cstdio>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "fighters/animation_controller.h"
#include "fighters/hinge_control.h"
#include "fighters/player_manager.h"
#include "fighters/stand.h"
#include "fighters/system_damage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// Builds one doll at x: a root body with a trigger circle, and eleven limbs each hinged straight
// to that root, not to one another as a body's joints would be. The referee is kept by pointer, so
// it has to outlive the doll's use of it.
void ragDoll(eng::Scene& scene, SystemDamage& referee, float x) {
    auto& root = scene.createObject("Player");
    root.setTag("player");
    root.transform().setPosition({x, 2, 0});
    root.addComponent<eng::Rigidbody2D>();
    root.addComponent<eng::CircleCollider2D>().setIsTrigger(true);
    root.addComponent<PlayerManager>().systemDamage = &referee;
    auto& stand = root.addComponent<Stand>();
    const char* names[] = {"Head",       "Chest",      "Hip",        "UpperArm_R",
                           "LowerArm_R", "UpperArm_L", "LowerArm_L", "UpperLeg_R",
                           "lowerLeg_R", "UpperLeg_L", "lowerLeg_L"};
    float y = 3;
    for (const char* n : names) {
        auto& limb = scene.createObject(n, &root);
        limb.setTag("player");
        // y drops before it is used, so the head sits at 2.7 and each later limb 0.3 lower.
        limb.transform().setPosition({x, y -= 0.3f, 0});
        auto& rb = limb.addComponent<eng::Rigidbody2D>();
        limb.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.3f});
        limb.addComponent<eng::HingeJoint2D>().setConnectedBody(
            root.getComponent<eng::Rigidbody2D>());
        limb.addComponent<eng::SpriteRenderer>();
        limb.addComponent<eng::Animator>();
        limb.addComponent<AnimationController>();
        auto& hold = limb.addComponent<HingeControl>();
        hold.newhingeMin = -30, hold.newhingeMax = 30;
        Muscle m;
        // Stand gets one muscle per limb, in the order of names, pointing at that limb's own body.
        m.rigi = &rb;
        m.force = 5;
        stand.Muscles.push_back(m);
    }
}

// Mean microseconds per frame over 300 frames, in a scene built afresh for each call so that the
// hurt run inherits nothing from the other.
double frameUs(int fighters, bool hurt) {
    eng::Scene scene;
    scene.addSystem<eng::PhysicsWorld>(scene);
    auto& ground = scene.createObject("Ground");
    ground.setTag("ground");
    ground.addComponent<eng::BoxCollider2D>().setSize({200, 1});
    auto& referee = scene.createObject("SystemDamage").addComponent<SystemDamage>();
    // Three units apart: ten dolls stand from x 0 to 27.
    for (int i = 0; i < fighters; ++i) ragDoll(scene, referee, i * 3.0f);
    // One second of game time first, so the start-up frames stay out of the figure.
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    if (hurt)
        for (auto* limb : scene.findObjectsOfType<AnimationController>()) {
            // The 300 timed frames cover only 5 s of game time, far below this value.
            limb->TimeHingeBack = 1e6f;  // stays hurt through the run
            limb->hurt = true;
        }
    constexpr int kFrames = 300;
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.frame(kFrame);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;
}

}  // namespace

int main() {
    eng::log::setInfoToStderr(false);
    std::printf("bench fighters_frame_10_ragdolls: %.1f us\n", frameUs(10, false));
    // Same dolls and frame count as above, so the difference between the figures is the cost of
    // the hurt limbs.
    std::printf("bench fighters_frame_10_ragdolls_hurt: %.1f us\n", frameUs(10, true));
    return 0;
}
