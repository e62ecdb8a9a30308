// The battle camera's centring and zoom, the hit shake, the trailing health bar and the
// slow-motion burst.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "fighters/camera_shake_controller.h"
#include "fighters/controller_hp_bar.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/time_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CameraTest : public ::testing::Test {
  protected:
    // Makes a new camera object at each call, with its camera 10 units in front of the z = 0 plane
    // of the targets and a starting size of 10, which none of the zoom cases expects as its
    // result.
    MultipleTargetsCamera& driver() {
        auto& o = scene.createObject("Main Camera");
        o.transform().setPosition({0, 0, -10});
        auto& cam = o.addComponent<eng::Camera>();
        cam.orthographicSize = 10;
        auto& d = o.addComponent<MultipleTargetsCamera>();
        d.camera = &cam;
        return d;
    }
    eng::Object& target(float x, float y) {
        auto& o = scene.createObject("Target");
        o.transform().setPosition({x, y, 0});
        return o;
    }
    // Rounds to whole frames of 1/60 s, so run(kFrame) is exactly one frame and run(1) is sixty.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            scene.frame(kFrame);
    }
    eng::Scene scene;
};

// The size follows the longer side of the box around the targets, and the camera settles on the
// middle of that box. In the last case the box is 6 wide and 11 high, so the size is 7 + 8 x 11/20
// = 11.4 and the centre is (-1, 6.5).
TEST_F(CameraTest, ZoomFollowsTheSpreadOfTheTargets) {
    struct Case {
        std::vector<eng::Vec2> at;
        float size;
        eng::Vec2 centre;
    };
    const Case cases[] = {
        {{{0, 0}, {8, 0}}, 7, {4, 0}},       // closer than minDistanceForZoom
        {{{0, 0}, {30, 0}}, 15, {15, 0}},    // beyond maxPossibleDistance
        {{{0, 0}, {0, 15}}, 13, {0, 7.5f}},  // 7 + 8 x 15/20
        {{{5, -2}}, 7, {5, -2}},             // one target: a box of size 0
        {{{-4, 1}, {2, 3}, {-1, 12}}, 7 + 8 * 11 / 20.0f, {-1, 6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        MultipleTargetsCamera& d = driver();
        for (eng::Vec2 p : c.at) d.targets.emplace_back(&target(p.x, p.y));
        // Position and size approach their goal gradually, so twelve seconds are given for them to
        // settle within 0.01.
        run(12);
        EXPECT_NEAR(d.camera->orthographicSize, c.size, 0.01f);
        EXPECT_NEAR(d.transform().position().x, c.centre.x, 0.01f);
        EXPECT_NEAR(d.transform().position().y, c.centre.y, 0.01f);
        // The depth must stay where driver() put it, as centring concerns x and y alone.
        EXPECT_FLOAT_EQ(d.transform().position().z, -10);
        for (auto& t : d.targets) scene.destroy(*t);
        // The driver has to be gone before the next case, or the next one would count as a second
        // driver and destroy itself. The frame that follows lets the destruction take effect, and
        // Instance must then be empty.
        scene.destroy(d.object());
        run(kFrame);
        EXPECT_FALSE(MultipleTargetsCamera::Instance);
    }
}

TEST_F(CameraTest, SecondDriverDestroysItsOwnObjectAndGoneTargetsAreSkipped) {
    MultipleTargetsCamera& first = driver();
    // A Ref turns empty once its object is destroyed, so the test can ask about the second driver
    // without touching freed memory.
    eng::Ref<eng::Object> second(driver().object());
    run(kFrame);
    EXPECT_FALSE(second);
    EXPECT_EQ(MultipleTargetsCamera::Instance.get(), &first);

    eng::Object& gone = target(100, 100);
    first.targets.emplace_back(&gone);
    first.targets.emplace_back(&target(3, 0));
    // The destroyed target's entry stays in the list. Counted in, it would pull the centre towards
    // 100, whereas skipping it leaves one target at x = 3 and the smallest size, 7.
    scene.destroy(gone);
    run(10);
    EXPECT_NEAR(first.transform().position().x, 3, 0.01f);
    EXPECT_NEAR(first.camera->orthographicSize, 7, 0.01f);
}

TEST_F(CameraTest, ShakeRunsForItsDurationAfterEachHit) {
    auto& follow = scene.createObject("CM vcam");
    auto& vcam = follow.addComponent<eng::FollowCamera>();
    auto& noise = follow.addComponent<eng::CameraNoise>();
    auto& shake = scene.createObject("Shake").addComponent<CameraShakeController>();
    shake.VirtualCamera = &vcam;
    // One frame lets the new components start before the first hit.
    run(kFrame);
    shake.activeShake();
    run(kFrame);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 1.2f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, 2);
    run(0.2f);
    shake.activeShake();  // a new hit restarts the full shake
    // This is more than 0.45 s after the first hit but 0.25 s after the second. The shake still
    // runs, and 0.1 s later it is over, so the duration counts from the latest hit.
    run(0.25f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 1.2f);
    run(0.1f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
    EXPECT_FLOAT_EQ(shake.ShakeElapsedTime, 0);
}

TEST_F(CameraTest, TrailingBarWaitsASecondAfterTheLastHitThenCatchesUp) {
    auto& barObject = scene.createObject("HP");
    auto& main = scene.createObject("Fill", &barObject).addComponent<eng::Image>();
    auto& trail = scene.createObject("Trail", &barObject).addComponent<eng::Image>();
    // The value 0.3 is there to be overwritten: the start of the bar has to set it to 1.
    trail.setFillAmount(0.3f);
    auto& bar = barObject.addComponent<ControllerHPBar>();
    bar.MainHp = &main;
    bar.CloneHp = &trail;
    run(kFrame);
    EXPECT_FLOAT_EQ(trail.fillAmount(), 1);  // starts full

    main.setFillAmount(0.8f);
    bar.attack();
    run(0.5f);
    main.setFillAmount(0.6f);
    bar.attack();
    run(0.95f);
    EXPECT_FLOAT_EQ(trail.fillAmount(), 1);  // 1.45 s after the first hit, still waiting
    // Now 1.2 s have passed since the second hit. One second was spent waiting and 0.2 s
    // shrinking, which takes the bar from 1 to about 0.8.
    run(0.25f);
    EXPECT_NEAR(trail.fillAmount(), 0.8f, 0.04f);  // shrinking one bar per second
    // Another second of shrinking would lead below zero, but the bar stops at the main bar's 0.6.
    // It may end up to one frame's step under it, never above.
    run(1);
    EXPECT_NEAR(trail.fillAmount(), 0.6f, 0.02f);
    EXPECT_LE(trail.fillAmount(), 0.6f);

    trail.setFillAmount(0);
    // No frame runs between the hit and the check, so attack() itself must do the refill.
    bar.attack();  // an empty trailing bar is refilled at a hit
    EXPECT_FLOAT_EQ(trail.fillAmount(), 1);
}

TEST_F(CameraTest, SlowMotionEasesBackToFullSpeedInRealTime) {
    auto& tc = scene.createObject("Time").addComponent<TimeController>();
    run(kFrame);
    tc.DoSlowmotion();
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.05f);
    // The cap of 600 frames, or ten seconds, ends the loop even if the scale never gets back to 1.
    int frames = 0;
    while (scene.time().timeScale < 1 && frames < 600) scene.frame(kFrame), ++frames;
    // The scale climbs by 0.5 per real second, so the missing 0.95 takes 1.9 s. Were the climb
    // measured in slowed time, it would take far longer.
    EXPECT_NEAR(frames * kFrame, 1.9f, 0.02f);

    scene.setTimeScale(0);  // a pause set elsewhere climbs back as well
    run(1);
    EXPECT_NEAR(scene.time().timeScale, 0.5f, 0.02f);
}

}  // namespace
