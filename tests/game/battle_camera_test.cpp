// The battle camera as the program wires it: what is drawn centres on the fighters, zooms
// out as they spread, follows a fighter flung to a wall and shakes after a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/ai.h"
#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "fighters/camera_shake_controller.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class BattleCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* args[] = {"ragbrawl", "--headless"};
        ASSERT_LT(app.parse(2, args), 0);
        ASSERT_EQ(content.load(contentFolder()), "");
        installServices(app, content);
        ASSERT_EQ(buildSandbox(app, content, SandboxOptions{}), "");
        player = scene().findObjectOfType<PlayerManager>();
        pull = scene().findObjectOfType<Pull>();
        ASSERT_TRUE(player && pull && pull->JS);
        // The enemy stays where it stands, so that only the player moves the view.
        for (AI* ai : scene().findObjectsOfType<AI>()) ai->setEnabled(false);
    }
    eng::Scene& scene() { return app.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene().frame(kFrame);
    }
    eng::Vec2 drawn() { return eng::Camera::main(scene())->position(); }

    eng::log::LogCapture quiet;
    eng::App app;
    GameContent content;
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
    eng::random().setSeed(5);
    eng::log::LogCapture quiet;
    eng::App app;
    const char* args[] = {"ragbrawl", "--headless"};
    app.parse(2, args);
    GameContent content;
    content.load(contentFolder());
    installServices(app, content);
    buildSandbox(app, content, SandboxOptions{});
    eng::Scene& scene = app.scene();
    Pull* pull = scene.findObjectOfType<Pull>();
    pull->JS->setAxes(1, 0);  // the first move shows the follow camera
    for (int i = 0; i < 30; ++i) scene.frame(kFrame);
    pull->JS->setAxes(0, 0);
    std::vector<eng::Vec2> seen;
    for (int i = 0; i < 90; ++i) {
        if (hit && i == 10) scene.findObjectOfType<CameraShakeController>()->activeShake();
        scene.frame(kFrame);
        seen.push_back(eng::Camera::main(scene)->position());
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
