// The whole path in the shipped arena with the battle's collision layers: the player's
// fighter starts with the equipped weapon, throws it so that it lands on the real floor,
// and picks a lying weapon up through its own trigger area.
#include <filesystem>

#include "engine/physics/layer_matrix.h"
#include "progression/catalogue.h"
#include "progression/record_codec.h"
#include "weapon_fixture.h"

namespace weapon_test {
namespace {

namespace fs = std::filesystem;

class Arena : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAll(types);
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        ASSERT_TRUE(catalogue) << error;
        library.setRecordResolver(recordResolver(*catalogue));
        library.loadDirectory(fs::path(RAGBRAWL_CONTENT_DIR) / "templates");
        auto& physics = scene.addSystem<eng::PhysicsWorld>(scene);
        physics.setLayerMatrix(
            eng::loadLayerMatrix(fs::path(RAGBRAWL_CONTENT_DIR) / "battle" / "layers.json"));
        scene.addSystem<TemplateSource>(library);

        eng::Object& arena = scene.instantiate(*library.find("arena"));
        scene.instantiate(*library.find("weapons/weapon_manager"), &arena);
        for (Weapon* w : catalogue->weapons()) w->checkUse = w->id == "20";  // the katana
        player =
            &scene.instantiate(*library.find("fighters/player"), {-4, 0, 0}, {0, 0, 0}, &arena);
        picker = &player->addComponent<PickWeapon>();
        picker->weaponManager = scene.findObjectOfType<WeaponManager>();
        picker->hand = player->find("LowerArm_L");
        picker->handRight = player->find("LowerArm_R");
        picker->head = player->find("Head");
        picker->leg = player->find("lowerLeg_R");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }

    eng::log::LogCapture log;
    eng::TypeRegistry types;
    std::unique_ptr<Catalogue> catalogue;
    eng::TemplateLibrary library{types};
    eng::Scene scene;
    eng::Object* player = nullptr;
    PickWeapon* picker = nullptr;
};

TEST_F(Arena, StartsArmedThrowsOntoTheFloorAndPicksUpThroughItsArea) {
    frames(3);
    ASSERT_TRUE(picker->weaponController);
    WeaponController& katana = *picker->weaponController;
    EXPECT_EQ(katana.id, "20");
    EXPECT_EQ(katana.object().tag(), "weapon");
    EXPECT_EQ(katana.object().layer(), 8);
    EXPECT_FLOAT_EQ(player->getComponent<PlayerManager>()->trueDamage, katana.DamageWeapon);

    katana.checkGround = katana.checkInTarget = false;  // whatever the swing touched
    picker->setThrow();
    frames(1);
    ASSERT_FALSE(picker->weaponController);
    eng::Ref<eng::Object> thrown = scene.findWithTag("unweapon");
    ASSERT_TRUE(thrown);
    for (int i = 0; i < 400 && thrown && thrown->layer() != 12; ++i) frames(1);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->layer(), 12) << "landed on the floor";
    EXPECT_TRUE(thrown->getComponent<WeaponController>()->VFXOnGround->activeSelf());

    // A weapon lying where the fighter stands: the root's trigger area reports it.
    eng::Object* root = player;
    eng::Object& lying =
        scene.instantiate(*library.find("weapons/axe"),
                          root->transform().position() + eng::Vec3{0, -0.5f, 0}, {0, 0, 0});
    scene.destroy(*lying.getComponent<eng::Rigidbody2D>());
    lying.setTag("unweapon");
    lying.setLayer(12);
    lying.getComponent<eng::Collider>()->setIsTrigger(true);
    eng::Ref<eng::Object> lyingRef = &lying;
    frames(5);
    ASSERT_TRUE(picker->checkWeapon);
    EXPECT_EQ(picker->idItem, "10");
    picker->pickUpWeapon();
    ASSERT_TRUE(picker->weaponController);
    EXPECT_EQ(picker->weapon->id, "10");
    frames(3);
    EXPECT_FALSE(lyingRef) << "removed at the area's next report";
    EXPECT_EQ(picker->weaponController->object().tag(), "weapon");
}

}  // namespace
}  // namespace weapon_test
