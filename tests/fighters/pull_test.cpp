// The joystick drive: nine directions from the sticks, which stick drives which body,
// the flings of skill effects, and the follow camera shown after the first move.
#include "fighters/pull.h"
#include "engine/ui/joystick.h"
#include "tests/fighters/battle_fixture.h"

namespace {

using namespace fightertest;

class PullTest : public Battle {
  protected:
    void SetUp() override {
        Battle::SetUp();
        auto& camObject = scene.createObject("Main Camera");
        camObject.addComponent<eng::Camera>();
        auto& drive = scene.createObject("Pull");
        pull = &drive.addComponent<Pull>();
        pull->JS = &stick("JS");
        pull->JS2 = &stick("JS2");
        pull->P1 = &stick("P1");
        pull->P2 = &stick("P2");
        trackcam = &scene.createObject("CM vcam");
        trackcam->setActive(false);
        pull->trackcam = trackcam;
    }
    eng::Joystick& stick(const char* name) {
        return scene.createObject(name).addComponent<eng::Joystick>();
    }
    eng::Rigidbody2D& body(bool p2) {
        auto& o = scene.createObject(p2 ? "Player2" : "Player");
        o.transform().setPosition({p2 ? 10.0f : -10.0f, 0, 0});
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        o.addComponent<eng::CircleCollider2D>();
        auto& find = o.addComponent<FindController>();
        find.pull = pull;
        find.P2 = p2;
        return rb;
    }
    Pull* pull = nullptr;
    eng::Object* trackcam = nullptr;
};

TEST_F(PullTest, SticksGiveNineDirectionsAtFullSpeed) {
    eng::Rigidbody2D& rb = body(false);
    run(kStep);  // FindController registers the body
    ASSERT_EQ(pull->rigi.get(), &rb);
    // Only one stick, so that no later step at rest overwrites the stored direction, and a
    // force small enough that the speed stays below what physics allows in one step.
    pull->JS2 = nullptr;
    pull->P1 = nullptr;
    pull->force = 10;
    struct Case {
        float x, y;
        eng::Vec2 direction;
    };
    const float f = 10;
    const Case cases[] = {
        {0.2f, 0, {f, 0}},      {-0.5f, 0, {-f, 0}},    {0, 1, {0, f}},
        {0.19f, 0.19f, {0, 0}}, {0.7f, -0.7f, {f, -f}},  // diagonals are not normalised
        {-0.2f, 0.2f, {-f, f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        rb.setVelocity({1, 2});
        pull->JS->setAxes(c.x, c.y);
        run(kStep);
        EXPECT_NEAR(pull->desiredMoveDirection.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(pull->desiredMoveDirection.y, c.direction.y, 1e-3f);
        // The velocity is replaced by direction x force x step x 10 (the stick at rest
        // leaves it to physics); the step's own integration is too small to matter here.
        const eng::Vec2 expected = c.direction.x == 0 && c.direction.y == 0
                                       ? eng::Vec2{1, 2}
                                       : c.direction * (f * kStep * 10);
        EXPECT_NEAR(rb.velocity().x, expected.x, 0.05f);
        EXPECT_NEAR(rb.velocity().y, expected.y, 0.05f);
    }
}

TEST_F(PullTest, PlayerOneTakesAnyOfItsSticksAndPlayerTwoOnlyItsOwn) {
    eng::Rigidbody2D& p1 = body(false);
    eng::Rigidbody2D& p2 = body(true);
    run(kStep);
    pull->P2->setAxes(1, 0);
    run(kStep);
    EXPECT_GT(p2.velocity().x, 0);
    EXPECT_NEAR(p1.velocity().x, 0, 1e-3f);
    pull->P2->setAxes(0, 0);
    // The two-player stick comes last among player 1's and wins.
    pull->JS2->setAxes(1, 0);
    pull->P1->setAxes(-1, 0);
    p2.setVelocity({0, 0});
    run(kStep);
    EXPECT_LT(p1.velocity().x, 0);
    EXPECT_NEAR(p2.velocity().x, 0, 1e-3f);
}

TEST_F(PullTest, FirstMoveShowsTheFollowCameraAfterAFifthOfASecond) {
    body(false);
    run(kStep);
    EXPECT_FALSE(trackcam->activeSelf());
    pull->JS->setAxes(0, -1);
    run(kStep);
    pull->JS->setAxes(0, 0);
    run(0.16f);
    EXPECT_FALSE(trackcam->activeSelf());
    run(0.06f);
    EXPECT_TRUE(trackcam->activeSelf());
}

TEST_F(PullTest, FlingsScaleWithTheFrameAndSkipAMissingBody) {
    pull->Bullet({0.5f, 1});
    EXPECT_EQ(pull->desiredMoveDirection, (eng::Vec2{0.5f, 1}));
    eng::Rigidbody2D& rb = body(false);
    run(kStep);
    pull->Bullet({1, 0});
    EXPECT_NEAR(rb.velocity().x, 70 * kStep * 60 * 2, 1e-3f);
    pull->BulletClone({0, -1});
    EXPECT_NEAR(rb.velocity().y, -70 * kStep * 80, 1e-3f);
    pull->Bullet2({1, 1});  // no player 2
    EXPECT_EQ(pull->desiredMoveDirectionP2, (eng::Vec2{1, 1}));

    scene.destroy(rb.object());
    run(kStep);
    EXPECT_FALSE(pull->rigi);
    pull->P1->setAxes(1, 1);
    run(kStep);  // nothing to drive: the step only records the direction
    EXPECT_NEAR(pull->desiredMoveDirection.x, 70, 1e-3f);
}

}  // namespace
