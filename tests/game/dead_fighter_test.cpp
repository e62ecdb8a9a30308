// A dead fighter's limbs fall and lie: a stick pushed after death moves nothing.
#include <gtest/gtest.h>

#include "enemies/ai.h"
#include "engine/app/app.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "fighters/animation_controller.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(DeadFighter, LimbsLieStillWhileTheStickIsPushed) {
    eng::random().setSeed(2);
    eng::log::LogCapture quiet;
    eng::App app;
    const char* args[] = {"ragbrawl", "--headless"};
    ASSERT_LT(app.parse(2, args), 0);
    GameContent content;
    ASSERT_EQ(content.load(contentFolder()), "");
    installServices(app, content);
    ASSERT_EQ(buildSandbox(app, content, SandboxOptions{}), "");
    eng::Scene& scene = app.scene();
    for (AI* ai : scene.findObjectsOfType<AI>()) ai->setEnabled(false);
    auto* player = scene.findObjectOfType<PlayerManager>();
    auto* pull = scene.findObjectOfType<Pull>();
    ASSERT_TRUE(player && pull && pull->JS);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    };
    frames(90);  // standing

    player->HP = 0;
    player->Damage(1);  // the death steps
    frames(60);         // the limbs have fallen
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
    frames(60);
    EXPECT_NEAR(limbsX(), before, 0.3f) << "a second of pushing the stick after death";
}

}  // namespace
