#pragma once
// Skill effects in a live scene with real physics and the battle's collision layers: a
// target enemy (a kinematic root with one limb on the enemy layer) whose skill hits cost a
// fixed amount, the player's fighter (one dynamic body) on the joystick drive, a wall, and
// templates of effects loaded from JSON text.
#include <gtest/gtest.h>

#include <string>

#include "enemies/animation_controller_enemy.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "fighters/animation_controller.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "game/content.h"

namespace effect_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSkillHit = 10;  // what one skill hit costs the target enemy
inline const std::filesystem::path kContent = RAGBRAWL_CONTENT_DIR;

// A visible explosion that ends by itself, as the shipped one does.
inline constexpr const char* kBlast = R"({ "name": "Blast", "active": true,
  "components": [ { "type": "destroyer", "timeToDestroy": 0.5 } ] })";

class EffectFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAllTypes(types);  // every type the program knows
        physics = &scene.addSystem<eng::PhysicsWorld>(scene);
        physics->setLayerMatrix(eng::loadLayerMatrix(kContent / "battle" / "layers.json"));
        physics->setGravity({0, 0});
        add("test/blast", kBlast);
    }

    /// Loads a template from JSON text; call before `make`.
    void add(const std::string& name, const std::string& json) {
        library.loadText(name, json, name + ".json");
        linked = false;
    }

    /// A copy of template `name` tagged `side` (as a skill use tags it) at `at`, turned
    /// by `angle` degrees.
    eng::Object& make(const std::string& name, const char* side, eng::Vec2 at, float angle = 0) {
        if (!linked) library.link(), linked = true;
        eng::Object* t = const_cast<eng::Object*>(library.find(name));
        t->setTag(side);
        return scene.instantiate(*t, {at.x, at.y, 0}, {0, 0, angle});
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    eng::Object& body(const char* name, eng::Object* parent, const char* tag, int layer,
                      eng::Vec2 at, eng::Vec2 size) {
        eng::Object& o = scene.createObject(name, parent);
        o.setTag(tag);
        o.setLayer(layer);
        o.transform().setPosition({at.x, at.y, 0});
        o.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
        o.addComponent<eng::BoxCollider2D>().setSize(size);
        return o;
    }

    /// An enemy standing at `at`: a root and a tall limb 0.6 wide and 2 high. Its limbs
    /// spend their first second on the spawning layer, out of reach: `settle` waits it out.
    EnemyManager& enemyAt(eng::Vec2 at) {
        eng::Object& root = body("Enemy", nullptr, "enemy", 11, at, {0.2f, 0.2f});
        auto& m = root.addComponent<EnemyManager>();
        m.HP = 100;
        m.trueReceiveDamageSkill = kSkillHit;
        eng::Object& limb = body("Chest", &root, "enemy", 11, at, {0.6f, 2});
        limb.addComponent<AnimationControllerEnemy>();
        return m;
    }

    /// The player's fighter at `at`, on the joystick drive, with a dynamic root body.
    PlayerManager& playerAt(eng::Vec2 at) {
        eng::Object& root = body("Player", nullptr, "player", 7, at, {0.6f, 2});
        root.getComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Dynamic);
        auto& m = root.addComponent<PlayerManager>();
        auto& pull = scene.createObject("Pull").addComponent<Pull>();
        pull.rigi = root.getComponent<eng::Rigidbody2D>();
        return m;
    }

    void settle() { seconds(1.05f); }

    /// The arena's wall: static ground, as far as effects are concerned.
    eng::Object& wallAt(float x) {
        eng::Object& f = scene.createObject("Wall");
        f.setTag("ground");
        f.setLayer(6);
        f.transform().setPosition({x, 0, 0});
        f.addComponent<eng::BoxCollider2D>().setSize({1, 100});
        return f;
    }

    /// Live objects with this name.
    int count(const std::string& name) {
        int n = 0;
        scene.forEachObject([&](eng::Object& o) {
            if (o.name() == name && !o.destroyRequested()) ++n;
        });
        return n;
    }

    eng::log::LogCapture log;
    eng::TypeRegistry types;
    eng::TemplateLibrary library{types};
    bool linked = false;
    eng::Scene scene;
    eng::PhysicsWorld* physics = nullptr;
};

}  // namespace effect_test
