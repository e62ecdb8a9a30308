// Removing an effect with what it rides on: the contacts that end then must not carry it off.
// Found by an hour of survival, which crashed when a double blade's spinning blade, removed
// with its weapon, moved itself under the weapon it touched and stayed in physics, deleted.
#include "effect_fixture.h"

namespace effect_test {
namespace {

// The double blade's skill as shipped: a kinematic spinning blade that rides on a player
// weapon whose area it leaves.
constexpr const char* kBladeSpin = R"({ "name": "BladeSpin", "active": true, "components": [
    { "type": "Rigidbody2D", "bodyType": "kinematic" },
    { "type": "BoxCollider2D", "size": [1.6, 0.22], "isTrigger": true },
    { "type": "MarnumRotation", "rigi": "#", "speed": 1000, "timeToDestroy": 1 } ] })";

TEST_F(EffectFixture, ABladeGoesWithItsWeaponThoughItTouchesAnother) {
    add("test/blade_spin", kBladeSpin);
    eng::Object& flail = body("Flail", nullptr, "weapon", 8, {0, 0}, {1, 0.2f});
    eng::Object& blade = make("test/blade_spin", "skillP", {0, 0});
    blade.setParent(&flail);
    eng::Object& mace = body("MaceHead", nullptr, "weapon", 8, {0.3f, 0}, {0.5f, 0.5f});
    mace.getComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Dynamic);
    frames(3);  // the blade and the mace head overlap
    ASSERT_EQ(blade.parent(), &flail);

    scene.destroy(flail);
    frames(3);
    EXPECT_EQ(count("BladeSpin"), 0);
    EXPECT_TRUE(mace.children().empty()) << "the blade moved under the mace head as it went";
    // The world steps on without what went (the sanitizers catch a body left behind).
    mace.getComponent<eng::Rigidbody2D>()->setVelocity({1, 0});
    frames(30);
    EXPECT_GT(mace.transform().position().x, 0.5f);
}

}  // namespace
}  // namespace effect_test
