// What a thrown weapon keeps: it is a copy of the held one, and the copy carries the
// weapon's run-time tallies as well as its reflected fields.
#include "weapon_fixture.h"

namespace weapon_test {
namespace {

class WeaponCopy : public WeaponFixture {};

TEST_F(WeaponCopy, AThrownWeaponKeepsItsSkillUsesAndItsCooldownCount) {
    buildPlayer();
    WeaponController& held = weaponIn(hand);
    frames(1);
    held.Skill();
    held.Skill();
    ASSERT_EQ(held.skillUses, 2);
    held.Throw();
    eng::Object* flying = scene.findWithTag("unweapon");
    ASSERT_NE(flying, nullptr);
    auto* copy = flying->getComponent<WeaponController>();
    frames(1);
    EXPECT_EQ(copy->skillUses, 2) << "counted over the weapon's life, never reset";
    EXPECT_EQ(copy->test, 2) << "one more use starts the cooldown";
}

}  // namespace
}  // namespace weapon_test
