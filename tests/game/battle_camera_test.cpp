// The battle camera as the program wires it: what is drawn centres on the fighters, zooms
// out as they spread, follows a fighter flung to a wall and shakes after a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/ai.h"
#include "engine/render/camera.h"
#include "fighters/camera_shake_controller.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "tests/game/sandbox_run.h"

namespace game_test {
namespace {

class BattleCamera : public ::testing::Test, public SandboxRun {
  protected:
    void SetUp() override {
        ASSERT_EQ(build(1), "");
        player = find<PlayerManager>();
        pull = find<Pull>();
        ASSERT_TRUE(player && pull && pull->JS);
        // The enemy stays where it stands, so that only the player moves the view.
        for (AI* ai : scene().findObjectsOfType<AI>()) ai->setEnabled(false);
    }
    eng::Vec2 drawn() { return eng::Camera::main(scene())->position(); }

    PlayerManager* player = nullptr;
    Pull* pull = nullptr;
};

TEST_F(BattleCamera, TheDrawnViewFollowsAFighterFlungToAWallAndZoomsOut) {
    frames(30);
    const float startSize = eng::Camera::main(scene())->orthographicSize;
    pull->JS->setAxes(-1, 0);  // hard left, to the wall
    frames(90);
    pull->JS->setAxes(0, 0);
    frames(120);
    const float playerX = player->transform().position().x;
    ASSERT_LT(playerX, -9) << "the fighter reached the left wall";

    const eng::Vec2 view = drawn();
    // Between the player at the wall and the enemy on the right, nearer the middle of the
    // two than the arena's centre.
    const float enemyX = 3;
    EXPECT_LT(view.x, -1.5f) << "the view moved toward the fighters' centre";
    EXPECT_NEAR(view.x, (playerX + enemyX) / 2, 1.5f);
    EXPECT_GT(eng::Camera::main(scene())->orthographicSize, startSize + 2)
        << "12 units apart: the view zooms out";
}

/// The drawn view over 1.5 s after the follow camera is shown, with a hit's shake in the
/// middle or without; the runs are alike in everything else.
std::vector<eng::Vec2> viewOverTime(bool hit) {
    SandboxRun run;
    EXPECT_EQ(run.build(5), "");
    Pull* pull = run.find<Pull>();
    pull->JS->setAxes(1, 0);  // the first move shows the follow camera
    run.frames(30);
    pull->JS->setAxes(0, 0);
    std::vector<eng::Vec2> seen;
    for (int i = 0; i < 90; ++i) {
        if (hit && i == 10) run.find<CameraShakeController>()->activeShake();
        run.frames(1);
        seen.push_back(eng::Camera::main(run.scene())->position());
    }
    return seen;
}

TEST(BattleCameraShake, AHitShakesWhatIsDrawnForItsDuration) {
    const std::vector<eng::Vec2> calm = viewOverTime(false), shaken = viewOverTime(true);
    ASSERT_EQ(calm.size(), shaken.size());
    float during = 0, after = 0;
    for (size_t i = 0; i < calm.size(); ++i) {
        const float d = eng::distance(calm[i], shaken[i]);
        if (i < 10) {
            EXPECT_EQ(d, 0) << "alike before the hit, frame " << i;
        }
        if (i >= 10 && i < 28) during = std::max(during, d);  // 0.3 s of shake
        if (i >= 40) after = std::max(after, d);
    }
    EXPECT_GT(during, 0.1f) << "the shake moves the drawn view";
    EXPECT_LT(after, 1e-4f) << "and the view is back on its path once the shake is over";
}

}  // namespace
}  // namespace game_test
