// The freeze power as the player casts it: the battle controller above the fighter, survival
// or adventure, stops every enemy for three seconds.
#include "enemies/ai.h"
#include "modes/local.h"
#include "modes/survival/local_for_survival.h"
#include "tests/modes/adventure_fixture.h"

namespace {

using fightertest::kStep;

// Builds a small battle by hand: a controller on the root, the fighter under a spawn object, and
// two enemies beside it. The player's Freeze is then called and the enemies are sampled as game
// time passes. Each controller type gets its own round, and the root is destroyed in between so
// that the rounds don't mix.
class FreezePowerTest : public adventuretest::Adventure {};

TEST_F(FreezePowerTest, TheControllerAboveStopsItsEnemiesForThreeSeconds) {
    for (const bool survival : {true, false}) {
        SCOPED_TRACE(survival ? "survival" : "adventure");
        auto& root = scene.createObject("Battle");
        if (survival)
            root.addComponent<LocalForSurvival>().system = referee;
        else
            root.addComponent<Local>().system = referee;
        auto& spawn = scene.createObject("Played", &root);
        PlayerManager& pm = fighter({0, 0}, false);
        pm.object().setParent(&spawn);
        std::vector<EnemyManager*> foes = {&enemy(root, {5, 0}), &enemy(root, {8, 0})};
        for (EnemyManager* e : foes) e->object().addComponent<AI>();
        run(kStep);
        // An enemy counts only when its body is static and its AI is off, so a half-applied freeze
        // gives less than 2.
        const auto frozen = [&] {
            int n = 0;
            for (EnemyManager* e : foes)
                n += e->rb2d->bodyType() == eng::BodyType::Static &&
                     !e->getComponent<AI>()->enabled();
            return n;
        };
        pm.Freeze();
        EXPECT_EQ(frozen(), 2);
        run(2.9f);
        EXPECT_EQ(frozen(), 2);
        run(0.2f);
        EXPECT_EQ(frozen(), 0);
        // A count of 0 needs just one condition to fail, so the body type is checked on its own.
        for (EnemyManager* e : foes) EXPECT_EQ(e->rb2d->bodyType(), eng::BodyType::Dynamic);
        scene.destroy(root);
        run(kStep);
    }
}

}  // namespace
