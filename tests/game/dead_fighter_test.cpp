// A dead fighter's limbs fall and lie: a stick pushed after death moves nothing.
#include <gtest/gtest.h>

#include "enemies/ai.h"
#include "fighters/animation_controller.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "tests/game/sandbox_run.h"

namespace game_test {
namespace {

TEST(DeadFighter, LimbsLieStillWhileTheStickIsPushed) {
    SandboxRun run;
    ASSERT_EQ(run.build(2), "");
    for (AI* ai : run.scene().findObjectsOfType<AI>()) ai->setEnabled(false);
    auto* player = run.find<PlayerManager>();
    auto* pull = run.find<Pull>();
    ASSERT_TRUE(player && pull && pull->JS);
    run.frames(90);  // standing

    player->HP = 0;
    player->Damage(1);  // the death steps
    run.frames(60);     // the limbs have fallen
    auto limbsX = [&] {
        float sum = 0;
        int n = 0;
        for (AnimationController* l : player->getComponentsInChildren<AnimationController>()) {
            sum += l->transform().position().x;
            ++n;
        }
        return sum / static_cast<float>(n);
    };
    const float before = limbsX();
    pull->JS->setAxes(1, 0);
    run.frames(60);
    EXPECT_NEAR(limbsX(), before, 0.3f) << "a second of pushing the stick after death";
}

}  // namespace
}  // namespace game_test
