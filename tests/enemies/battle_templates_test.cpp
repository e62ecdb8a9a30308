// The battle's authored templates (arena, player and enemy fighters) load with the game's
// component types, come alive together in one scene, and their rag dolls stand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/core_types.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_types.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/slider.h"
#include "engine/ui/types.h"
#include "fighters/fighter_types.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "progression/catalogue.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"

namespace {

// Loads the authored JSON files through the same steps for each test, then places arena and
// fighters in one scene and looks at them after some simulated time. `SetUp` has a fixed order:
// component types first, then the catalogue whose records the templates refer to, then all
// templates, and a single link once every one is loaded. Unlike a scene with gravity switched off,
// this one keeps the physics world's default, which the standing test depends on.
constexpr float kFrame = 1.0f / 60.0f;
// Each entry is both the name in the library and the path under `templates`, without its ending.
const char* const kTemplates[] = {"arena", "fighters/player", "fighters/enemy"};
// Looked up by exact name, so the mixed upper and lower case has to stay as the templates spell
// it. There are eleven, the number of body parts expected of the enemy manager below.
const char* const kLimbs[] = {"Head",       "Chest",      "Hip",        "UpperArm_R",
                              "LowerArm_R", "UpperArm_L", "LowerArm_L", "UpperLeg_R",
                              "lowerLeg_R", "UpperLeg_L", "lowerLeg_L"};

// A file that can't be opened gives an empty string and no error here; the trouble then shows up
// when the text is loaded.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class BattleTemplates : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::registerPhysicsTypes(types);
        eng::registerPresentationTypes(types);
        registerCoreTypes(types);
        registerProgressionTypes(types);
        registerFighterTypes(types);
        registerEnemyTypes(types);
        std::string error;
        catalogue = Catalogue::load(RAGBRAWL_CONTENT_DIR "/catalogue", error);
        ASSERT_TRUE(catalogue) << error;
        library = std::make_unique<eng::TemplateLibrary>(types);
        // Lets templates name catalogue records. It has to be set before loading and linking, and
        // it works on the catalogue held by this fixture.
        library->setRecordResolver(recordResolver(*catalogue));
        // Turns a load error into a test failure that carries its message, rather than an uncaught
        // exception.
        try {
            for (const char* name : kTemplates) {
                const std::string file =
                    std::string(RAGBRAWL_CONTENT_DIR) + "/templates/" + name + ".json";
                library->loadText(name, readFile(file), file);
            }
            library->link();
        } catch (const eng::LoadError& e) {
            FAIL() << e.what();
        }
        auto& physics = scene.addSystem<eng::PhysicsWorld>(scene);
        physics.setLayerMatrix(eng::loadLayerMatrix(RAGBRAWL_CONTENT_DIR "/battle/layers.json"));
    }

    eng::Object& make(const char* name, eng::Vec3 at) {
        const eng::Object* t = library->find(name);
        EXPECT_NE(t, nullptr) << name;
        return scene.instantiate(*t, at, {0, 0, 0});
    }

    // Adding up 1/60 in floats drifts a little, and the 1e-4 margin keeps that from adding a
    // frame: half a second is 30 frames.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
    }

    // Declared first, so it is built before the other members and also sees what loading logs in
    // `SetUp`.
    eng::log::LogCapture log;
    eng::TypeRegistry types;
    // Declared before the library, so it is destroyed after it and outlives the resolver.
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<eng::TemplateLibrary> library;
    // Last in the list and so the first to be destroyed, while templates and types still exist.
    eng::Scene scene;
};

TEST_F(BattleTemplates, LoadAndComeAliveTogether) {
    ASSERT_FALSE(HasFatalFailure());
    make("arena", {0, 0, 0});
    eng::Object& player = make("fighters/player", {-3, 0, 0});
    eng::Object& enemy = make("fighters/enemy", {3, 0, 0});
    // Kept below one second on purpose of the layer check at the end: a new enemy is still on its
    // spawn layer then.
    run(0.5f);

    // Covers every line since the fixture was built, so an error logged while loading fails the
    // test as well.
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::log::Level::Error) << line.text;
    for (eng::Object* fighter : {&player, &enemy})
        for (const char* limb : kLimbs) EXPECT_NE(fighter->find(limb), nullptr) << limb;

    auto* pm = player.getComponent<PlayerManager>();
    auto* em = enemy.getComponent<EnemyManager>();
    // Stops the test here, because the checks below go through both pointers.
    ASSERT_TRUE(pm && em);
    EXPECT_TRUE(pm->slider && pm->systemDamage && pm->shake);
    EXPECT_TRUE(pm->quest && pm->heal && pm->protectSpell && pm->PowSpell);
    EXPECT_FALSE(pm->heal->object().activeSelf()) << "spell visuals wait for their spell";
    EXPECT_TRUE(em->Slider && em->systemDamage);
    EXPECT_EQ(em->body.size(), 11u);
    EXPECT_EQ(scene.findObjectOfType<Pull>()->rigi.get(), pm->rb2d.get())
        << "the player's fighter took over the joystick drive";
    // A path of names: the fist is looked up below the arm that carries it.
    EXPECT_EQ(player.find("LowerArm_R/Fist_R")->tag(), "weaponBaseP");
    EXPECT_EQ(enemy.find("LowerArm_R/Fist_R")->tag(), "weaponBaseE");
    EXPECT_EQ(enemy.find("Head")->layer(), 9) << "a new enemy starts on the spawn layer";
}

TEST_F(BattleTemplates, RagDollsStandOnTheFloor) {
    ASSERT_FALSE(HasFatalFailure());
    make("arena", {0, 0, 0});
    eng::Object& player = make("fighters/player", {-3, 0, 0});
    eng::Object& enemy = make("fighters/enemy", {3, 0, 0});
    // 240 frames for the dolls to drop and come to rest.
    run(4);

    for (eng::Object* fighter : {&player, &enemy}) {
        // Heights are compared with each other for posture, and only the foot against fixed
        // values: it must end between -4 and -3. Lower means it fell through the floor, higher
        // that it hasn't landed.
        const float head = fighter->find("Head")->transform().position().y;
        const float hip = fighter->find("Hip")->transform().position().y;
        const float foot = fighter->find("lowerLeg_R")->transform().position().y;
        EXPECT_GT(head, hip + 0.5f) << fighter->name() << " stands upright";
        EXPECT_GT(hip, foot + 0.3f) << fighter->name();
        EXPECT_GT(foot, -4.0f) << fighter->name() << " stands on the floor";
        EXPECT_LT(foot, -3.0f) << fighter->name() << " has come down to the floor";
    }
}

}  // namespace
