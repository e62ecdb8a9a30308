// The battle's authored templates (arena, player and enemy fighters) load with the game's
// component types, come alive together in one scene, and their rag dolls stand.
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "sandbox_fixture.h"

namespace weapon_test {
namespace {

// Builds the arena and both fighters together, then inspects them at two moments: after half a
// second for error-free logs and resolved links between components, and after four seconds for the
// heights at which the limbs came to rest. The limb names are looked up on both fighters with this
// exact spelling, small "l" included.
const char* const kLimbs[] = {"Head",       "Chest",      "Hip",        "UpperArm_R",
                              "LowerArm_R", "UpperArm_L", "LowerArm_L", "UpperLeg_R",
                              "lowerLeg_R", "UpperLeg_L", "lowerLeg_L"};

using BattleTemplates = Sandbox;

// Rounding in the sum of t could leave it a hair under the target and add a frame; for 0.5 seconds
// the loop already stops at 0.4999.
void run(eng::Scene& scene, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) scene.frame(kFrame);
}

TEST_F(BattleTemplates, LoadAndComeAliveTogether) {
    build();
    // A fatal assertion inside build() leaves only build(), so the test has to stop itself before
    // it uses what was not made.
    ASSERT_FALSE(HasFatalFailure());
    run(scene, 0.5f);

    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::log::Level::Error) << line.text;
    for (eng::Object* fighter : {player, enemy})
        for (const char* limb : kLimbs) EXPECT_NE(fighter->find(limb), nullptr) << limb;

    auto* pm = playerManager;
    auto* em = enemy->getComponent<EnemyManager>();
    ASSERT_TRUE(pm && em);
    EXPECT_TRUE(pm->slider && pm->systemDamage && pm->shake);
    EXPECT_TRUE(pm->quest && pm->heal && pm->protectSpell && pm->PowSpell);
    EXPECT_EQ(pm->setJoy.get(), left);
    EXPECT_EQ(pm->setJoy2.get(), right);
    EXPECT_EQ(pm->pick.get(), picker);
    EXPECT_FALSE(pm->heal->object().activeSelf()) << "spell visuals wait for their spell";
    EXPECT_TRUE(em->Slider && em->systemDamage);
    // One entry for each of the eleven names in kLimbs.
    EXPECT_EQ(em->body.size(), 11u);
    auto* pull = scene.findObjectOfType<Pull>();
    EXPECT_EQ(pull->rigi.get(), pm->rb2d.get())
        << "the player's fighter took over the joystick drive";
    EXPECT_EQ(pull->JS.get(), left->object().find("Joystick")->getComponent<eng::Joystick>());
    EXPECT_EQ(pull->JS2.get(), right->object().find("Joystick")->getComponent<eng::Joystick>());
    // Unequal flags rule out both layouts showing and also neither showing.
    EXPECT_TRUE(left->object().activeInHierarchy() != right->object().activeInHierarchy())
        << "one control layout is shown at a time";
    EXPECT_EQ(player->find("LowerArm_R/Fist_R")->tag(), "weaponBaseP");
    EXPECT_EQ(enemy->find("LowerArm_R/Fist_R")->tag(), "weaponBaseE");
    // Holds only early on: the run above is half a second, and the enemy leaves this layer after
    // its first second.
    EXPECT_EQ(enemy->find("Head")->layer(), 9) << "a new enemy starts on the spawn layer";
}

TEST_F(BattleTemplates, RagDollsStandOnTheFloor) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    run(scene, 4);

    for (eng::Object* fighter : {player, enemy}) {
        const float head = fighter->find("Head")->transform().position().y;
        const float hip = fighter->find("Hip")->transform().position().y;
        const float foot = fighter->find("lowerLeg_R")->transform().position().y;
        // A fallen fighter has head and hip at about the same height and fails this margin.
        EXPECT_GT(head, hip + 0.5f) << fighter->name() << " stands upright";
        EXPECT_GT(hip, foot + 0.3f) << fighter->name();
        // The floor's top is at -4: a lower leg below that has sunk through, and one above -3 is
        // still in the air.
        EXPECT_GT(foot, -4.0f) << fighter->name() << " stands on the floor";
        EXPECT_LT(foot, -3.0f) << fighter->name() << " has come down to the floor";
    }
}

}  // namespace
}  // namespace weapon_test
