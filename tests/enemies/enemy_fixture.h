#pragma once
// A small enemy fighter built in code: a root body with a chest, a head on the chest and
// a forearm with a fist collider tagged as a bare hand, each limb hinged to the one above,
// next to a referee, in a live scene with real physics and no gravity.
#include <gtest/gtest.h>

#include <string>

#include "enemies/animation_controller_enemy.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "fighters/system_damage.h"

namespace enemy_test {

constexpr float kFrame = 1.0f / 60.0f;

class EnemyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        physics = &scene.addSystem<eng::PhysicsWorld>(scene);
        physics->setGravity({0, 0});
        referee = &scene.createObject("SystemDamage").addComponent<SystemDamage>();
        referee->trueDamagePlayer = 7;
        referee->trueDamageSkillPlayer = 3;
        referee->damageBase = 5;
    }

    /// Builds the fighter at `at` (not started until the next frame).
    void buildEnemy(eng::Vec2 at = {0, 0}) {
        enemy = &scene.createObject("Enemy");
        enemy->setTag("enemy");
        enemy->setLayer(11);
        enemy->transform().setPosition({at.x, at.y, 0});
        rootBody = &enemy->addComponent<eng::Rigidbody2D>();
        manager = &enemy->addComponent<EnemyManager>();
        chest = limb("Chest", *enemy, {0, 0});
        head = limb("Head", chest->object(), {0, 0.9f});
        arm = limb("LowerArm_R", chest->object(), {1.2f, 0});
        fist = &scene.createObject("Fist", &arm->object());
        fist->setTag("weaponBaseE");
        fist->transform().setLocalPosition({0.4f, 0, 0});
        fist->addComponent<eng::CircleCollider2D>().setRadius(0.1f);
    }

    AnimationControllerEnemy* limb(const char* name, eng::Object& parent, eng::Vec2 local) {
        eng::Object& o = scene.createObject(name, &parent);
        o.setTag("enemy");
        o.transform().setLocalPosition({local.x, local.y, 0});
        o.addComponent<eng::Rigidbody2D>();
        o.addComponent<eng::BoxCollider2D>().setSize({0.3f, 0.3f});
        auto& joint = o.addComponent<eng::HingeJoint2D>();
        joint.setConnectedBody(parent.getComponent<eng::Rigidbody2D>());
        joint.setUseLimits(true);
        joint.setLimits(-10, 10);
        o.addComponent<eng::SpriteRenderer>().sprite = "costumes/2/Chest";
        o.addComponent<eng::Animator>();
        return &o.addComponent<AnimationControllerEnemy>();
    }

    /// An object of the given tag with a collider, to stand for what strikes a limb.
    eng::Collider& striker(const std::string& tag, bool trigger, eng::Vec2 at = {50, 50}) {
        eng::Object& o = scene.createObject(tag + "Striker");
        o.setTag(tag);
        o.transform().setPosition({at.x, at.y, 0});
        auto& c = o.addComponent<eng::BoxCollider2D>();
        c.setIsTrigger(trigger);
        return c;
    }

    static eng::Collision contactWith(eng::Collider& other) {
        eng::Collision c;
        c.collider = &other;
        c.object = &other.object();
        return c;
    }

    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
    }

    eng::log::LogCapture log;  // the Block push logs its distance every frame
    eng::Scene scene;
    eng::PhysicsWorld* physics = nullptr;
    SystemDamage* referee = nullptr;
    eng::Object* enemy = nullptr;
    eng::Rigidbody2D* rootBody = nullptr;
    EnemyManager* manager = nullptr;
    AnimationControllerEnemy* chest = nullptr;
    AnimationControllerEnemy* head = nullptr;
    AnimationControllerEnemy* arm = nullptr;
    eng::Object* fist = nullptr;
};

}  // namespace enemy_test
