#pragma once
// The battle as the program builds it, from the shipped content: the catalogue, every
// template, the battle's collision layers and a template source; the arena with the
// catalogue holder and the level drops under it, then the player's fighter and an enemy.
// Save files go to a temporary data folder.
#include <filesystem>

#include "engine/physics/layer_matrix.h"
#include "engine/platform/data_folder.h"
#include "progression/catalogue.h"
#include "progression/record_codec.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "weapon_fixture.h"
#include "weapons/set_skill_controller.h"

namespace weapon_test {

namespace fs = std::filesystem;

inline const fs::path kContent = RAGBRAWL_CONTENT_DIR;

class Sandbox : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ragbrawl-arena-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        data = pattern;
        ASSERT_TRUE(eng::setDataFolder(data.string()));  // power presses save files

        registerAll(types);
        std::string error;
        catalogue = Catalogue::load(kContent / "catalogue", error);
        ASSERT_TRUE(catalogue) << error;
        library.setRecordResolver(recordResolver(*catalogue));
        library.loadDirectory(kContent / "templates");
        scene.addSystem<eng::PhysicsWorld>(scene).setLayerMatrix(
            eng::loadLayerMatrix(kContent / "battle" / "layers.json"));
        scene.addSystem<TemplateSource>(library);
    }

    void TearDown() override {
        eng::resetDataFolder();
        fs::remove_all(data);
    }

    /// The arena with what the program puts under it, then the two fighters.
    void build() {
        arena = &scene.instantiate(*library.find("arena"));
        for (const char* name : {"weapons/weapon_manager", "weapons/level_drops"})
            scene.instantiate(*library.find(name), arena);
        EXPECT_EQ(library.checkSceneRefs(scene), std::vector<std::string>{});
        player = &scene.instantiate(*library.find("fighters/player"), {-4, 0, 0}, {0, 0, 0}, arena);
        enemy = &scene.instantiate(*library.find("fighters/enemy"), {4, 0, 0}, {0, 0, 0}, arena);
        playerManager = player->getComponent<PlayerManager>();
        picker = player->getComponent<PickWeapon>();
        left = scene.findPath("/Menu/Canvas/BattleUI/ControlsLeft")->getComponent<SetSkillController>();
        right = scene.findPath("/Menu/Canvas/BattleUI/ControlsRight")->getComponent<SetSkillController>();
        ASSERT_TRUE(playerManager && picker && left && right);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }

    /// Moves the whole rag doll, every body of it, by `d`.
    void shift(eng::Object& fighter, eng::Vec2 d) {
        // Positions first: moving the root carries the limbs' transforms along with it.
        std::vector<std::pair<eng::Rigidbody2D*, eng::Vec3>> bodies;
        for (eng::Rigidbody2D* b : fighter.getComponentsInChildren<eng::Rigidbody2D>())
            bodies.emplace_back(b, b->object().transform().position());
        for (auto& [b, at] : bodies) {
            b->object().transform().setPosition(at + eng::Vec3{d.x, d.y, 0});
            b->setVelocity({0, 0});
        }
    }

    eng::log::LogCapture log;
    fs::path data;
    eng::TypeRegistry types;
    std::unique_ptr<Catalogue> catalogue;
    eng::TemplateLibrary library{types};
    eng::Scene scene;
    eng::Object *arena = nullptr, *player = nullptr, *enemy = nullptr;
    PlayerManager* playerManager = nullptr;
    PickWeapon* picker = nullptr;
    SetSkillController *left = nullptr, *right = nullptr;
};

}  // namespace weapon_test
