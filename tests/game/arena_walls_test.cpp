// The arena holds what the game flings fastest: a thrown weapon and a whole rag doll flung at
// 4,050 units a second stay inside the floor, the walls and the ceiling. The strongest
// knock-back is 1.62 x 25 x 100 x the frame time: about 68 u/s at 60 frames a second and
// 1,350 u/s at the longest frame the loop makes; the test goes three times past even that.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "fighters/player_manager.h"
#include "tests/game/sandbox_run.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

namespace game_test {
namespace {

constexpr float kFastest = 1.62f * 25 * 100;  // u/s: knock-back without the frame time
// The inner faces of the arena.
constexpr float kLeft = -11.5f, kRight = 11.5f, kFloor = -4, kCeiling = 7;

struct Fling {
    const char* what;
    eng::Vec2 direction;
};
void PrintTo(const Fling& c, std::ostream* os) {
    *os << c.what;
}

class ArenaWalls : public ::testing::TestWithParam<Fling>, public SandboxRun {
  protected:
    void SetUp() override {
        ASSERT_EQ(build(1), "");
        player = find<PlayerManager>();
        ASSERT_TRUE(player);
        frames(2);
    }
    /// Within `slack` of the inner faces.
    static void expectInside(const eng::Object& o, float slack) {
        const eng::Vec2 p = o.transform().position().xy();
        EXPECT_GT(p.x, kLeft - slack) << o.path();
        EXPECT_LT(p.x, kRight + slack) << o.path();
        EXPECT_GT(p.y, kFloor - slack) << o.path();
        EXPECT_LT(p.y, kCeiling + slack) << o.path();
    }

    PlayerManager* player = nullptr;
};

TEST_P(ArenaWalls, AThrownWeaponAtTheHighestSpeedStaysInside) {
    auto* hand = player->getComponent<PickWeapon>();
    ASSERT_TRUE(hand && hand->weaponController);
    WeaponController& held = *hand->weaponController;
    held.checkGround = held.checkInTarget = false;
    hand->setThrow();
    frames(1);
    eng::Object* thrown = scene().findWithTag("unweapon");
    ASSERT_NE(thrown, nullptr);
    // From the middle of the arena, at full speed toward one side.
    thrown->transform().setPosition({0, 1.5f, 0});
    thrown->getComponent<eng::Rigidbody2D>()->setVelocity(GetParam().direction * kFastest);
    eng::Ref<eng::Object> ref = thrown;
    frames(180);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->layer(), 12) << "it came to lie as a pick-up";
    // A landing moves the weapon one unit on (into a wall it struck, even).
    expectInside(*ref, 1.5f);
}

TEST_F(ArenaWalls, AWeaponThrownFromATipPressedIntoTheFloorDoesNotFallThrough) {
    // Pressed into the floor for a second, a held weapon passes through it; its fire point,
    // where the thrown copy appears, may then be deep under the ground line.
    auto* hand = player->getComponent<PickWeapon>();
    ASSERT_TRUE(hand && hand->weaponController);
    hand->weaponController->checkGround = hand->weaponController->checkInTarget = false;
    hand->setThrow();
    frames(1);
    eng::Ref<eng::Object> thrown = scene().findWithTag("unweapon");
    ASSERT_TRUE(thrown);
    thrown->transform().setPosition({0, kFloor - 1.4f, 0});
    frames(60);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->layer(), 12) << "it lies as a pick-up";
    EXPECT_GT(thrown->transform().position().y, kFloor - 2) << "in the floor, not under it";
}

TEST_P(ArenaWalls, ARagDollKnockedAtTheHighestSpeedStaysInside) {
    for (eng::Rigidbody2D* b : player->getComponentsInChildren<eng::Rigidbody2D>())
        b->setVelocity(GetParam().direction * kFastest);
    frames(120);
    for (eng::Rigidbody2D* b : player->getComponentsInChildren<eng::Rigidbody2D>())
        expectInside(b->object(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ArenaWalls,
                         ::testing::Values(Fling{"floor", {0, -1}}, Fling{"ceiling", {0, 1}},
                                           Fling{"leftWall", {-1, 0}}, Fling{"rightWall", {1, 0}},
                                           Fling{"floorCorner", {0.7f, -0.7f}}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game_test
