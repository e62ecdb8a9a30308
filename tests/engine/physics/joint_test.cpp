// Hinge and distance joints: limits, breaking, enabling, bad set-ups.
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::BodyType;

// Shared set-up for the hinge tests. The pointers are null until pinnedBar has run, and they refer
// to objects owned by the scene, so they must not be used after a test destroys what they point
// to.
class JointTest : public PhysicsTest {
  protected:
    // A static post and a bar pinned to it at the post's centre.
    eng::Rigidbody2D* post = nullptr;
    eng::Rigidbody2D* bar = nullptr;
    eng::Object* barObject = nullptr;

    // Builds the post and the bar and returns the hinge between them. The bar is turned before the
    // hinge is added, because the hinge takes its reference angle from the pose it finds at
    // creation.
    eng::HingeJoint2D& pinnedBar(float barAngle, float gravity = 1) {
        auto& p = object("post", {0, 5});
        post = &body(p, BodyType::Static);
        box(p, {0.2f, 0.2f});
        auto& b = object("bar", {1, 5});
        b.transform().setLocalEulerAngles({0, 0, barAngle});
        // The pin sits one unit back along the bar's own x axis.
        const eng::Vec2 back = {std::cos(barAngle * eng::kDegToRad),
                                std::sin(barAngle * eng::kDegToRad)};
        // Puts the anchor (-1, 0) exactly on the post's centre at any angle. At 30 degrees the
        // bar's centre is (0.87, 5.5), and going back one unit along the bar gives (0, 5).
        b.transform().setPosition({back.x, 5 + back.y, 0});
        bar = &body(b, BodyType::Dynamic, gravity);
        box(b, {2, 0.2f});
        barObject = &b;
        auto& h = b.addComponent<eng::HingeJoint2D>();
        h.setConnectedBody(post);
        h.setAnchor({-1, 0});
        return h;
    }
};

// Limits are offsets from the reference angle. With a reference of 30, the range -10 to 20 lets
// the bar turn between 20 and 50 degrees in the world.
TEST_F(JointTest, HingeLimitsCountFromTheAngleAtCreation) {
    auto& hinge = pinnedBar(30, 0);
    hinge.setUseLimits(true);
    hinge.setLimits(-10, 20);
    step();
    EXPECT_NEAR(hinge.referenceAngle(), 30, 1e-3f);
    // Spins the bar against one stop and then the other, recording the extremes over all steps
    // because it may bounce back before the last one.
    for (float spin : {400.0f, -400.0f}) {
        SCOPED_TRACE(spin);
        bar->setAngularVelocity(spin);
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 60; ++i) {
            step();
            lo = std::min(lo, barObject->transform().angle());
            hi = std::max(hi, barObject->transform().angle());
        }
        EXPECT_GT(lo, 30 - 10 - 2.0f);
        EXPECT_LT(hi, 30 + 20 + 2.0f);
        EXPECT_NEAR(spin > 0 ? hi : lo, spin > 0 ? 50 : 20, 2.0f);  // it reached its limit
    }
    hinge.setUseLimits(false);
    bar->setAngularVelocity(400);
    step(60);
    // With its limit on, the bar stopped near 50 degrees, so it can pass 60 only if the limit is
    // really off.
    EXPECT_GT(hinge.jointAngle(), 60);
}

TEST_F(JointTest, ReversedLimitsAreReportedOnceAndSwapped) {
    eng::log::LogCapture logs;
    auto& hinge = pinnedBar(0, 0);
    hinge.setUseLimits(true);
    for (int i = 0; i < 3; ++i) {
        // Passing the reversed pair again in each round must not repeat the message. The values
        // are stored swapped, as -15 to 15.
        hinge.setLimits(15, -15);  // as a per-frame holder would
        step();
    }
    EXPECT_EQ(logs.count("lower angle is above its upper angle"), 1);
    EXPECT_FLOAT_EQ(hinge.lowerAngle(), -15);
    bar->setAngularVelocity(-400);
    float lowest = 0;
    for (int i = 0; i < 30; ++i) {
        step();
        lowest = std::min(lowest, hinge.jointAngle());
    }
    EXPECT_NEAR(lowest, -15, 2.0f);
}

// A broken joint is removed from its object within the step that overloads it, so the hinge
// reference must not be touched after that step.
TEST_F(JointTest, WeakJointBreaksInTheFirstStepAndIsGone) {
    auto& hinge = pinnedBar(0);
    // The 2 by 0.2 bar gets a mass of 5 * 0.4 = 2. Released level and held at one end, it loads
    // the pin with about a quarter of its weight, 2 * 9.81 / 4 = 4.9, well over the break force of
    // 1.
    barObject->getComponent<eng::BoxCollider2D>()->setDensity(5);  // a limb's weight
    hinge.setBreakForce(1);
    eng::Ref<eng::HingeJoint2D> ref(hinge);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(barObject->getComponent<eng::HingeJoint2D>(), nullptr);
    step(25);  // free fall from here on
    // 25 steps of 0.02 s make 0.5 s, in which a free body falls about 1.23 units. The 0.1 is
    // slack.
    EXPECT_LT(barObject->transform().position().y, 5 - 0.5f * 9.81f * 0.5f * 0.5f + 0.1f);
}

TEST_F(JointTest, StrongJointHoldsAndBreakTorqueCounts) {
    auto& hinge = pinnedBar(0);
    hinge.setBreakForce(1000);
    step(10);
    // Stops the test here if the joint broke, since the lines below still use the reference.
    ASSERT_TRUE(hinge.simulated());
    EXPECT_GT(hinge.reactionForce().length(), 0.5f);
    hinge.setUseLimits(true);
    // Equal limits lock the hinge at its reference angle, so the joint has to supply a torque as
    // well as a force. The break force stays at 1000.
    hinge.setLimits(0, 0);
    hinge.setBreakTorque(0.5f);  // the limit now has to hold the bar's weight up
    step(3);
    EXPECT_EQ(barObject->getComponent<eng::HingeJoint2D>(), nullptr);
}

TEST_F(JointTest, DisabledJointStopsConstrainingAndEnabledHoldsAgain) {
    auto& hinge = pinnedBar(0, 0);
    step();
    hinge.setEnabled(false);
    // Disabling takes the joint out at once, without waiting for a step.
    EXPECT_FALSE(hinge.simulated());
    bar->setVelocity({0, -5});
    step(10);
    // 5 units per second for 0.2 s is 1 unit, so the loose bar ends near y = 4.
    EXPECT_LT(bar->position().y, 4.2f);
    bar->setVelocity({0, 0});
    // Puts the anchor back on the post before enabling, so the joint starts again from a pose that
    // already satisfies it.
    barObject->transform().setPosition({1, 5, 0});
    hinge.setEnabled(true);
    step();
    EXPECT_TRUE(hinge.simulated());
    bar->setVelocity({0, -5});
    step(10);
    // The bar may swing, so the check follows the pinned end and not the centre.
    const eng::Vec2 pin = barObject->transform().transformPoint({-1, 0, 0}).xy();
    EXPECT_LT(eng::distance(pin, {0, 5}), 0.05f);
}

TEST_F(JointTest, DistanceJointKeepsItsLengthOrActsAsARope) {
    for (bool rope : {false, true}) {
        SCOPED_TRACE(rope ? "rope" : "rod");
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& hook = s.createObject("hook");
        hook.transform().setPosition({0, 10, 0});
        auto& hookRb = hook.addComponent<eng::Rigidbody2D>();
        hookRb.setBodyType(BodyType::Static);
        auto& weight = s.createObject("weight");
        weight.transform().setPosition({0, 9, 0});
        auto& rb = weight.addComponent<eng::Rigidbody2D>();
        weight.addComponent<eng::CircleCollider2D>().setRadius(0.2f);
        auto& j = weight.addComponent<eng::DistanceJoint2D>();
        j.setConnectedBody(&hookRb);
        // The weight starts only 1 unit from the hook. The rod has to push it out to 3, while on
        // the rope it simply falls until the rope is taut. Both end at y = 10 - 3 = 7.
        j.setDistance(3);
        j.setMaxDistanceOnly(rope);
        for (int i = 0; i < 100; ++i) s.frame(0.02f);
        EXPECT_NEAR(weight.transform().position().y, 7, 0.05f);  // hangs at full length
        rb.setVelocity({0, 8});                                  // thrown up towards the hook
        for (int i = 0; i < 10; ++i) s.frame(0.02f);
        const float d = eng::distance(weight.transform().position().xy(), {0, 10});
        if (rope) {
            // Thrown up at 8, the weight rises about 1.4 units in 0.2 s, so a slack rope leaves it
            // some 1.6 from the hook. The rod does not let it come closer.
            EXPECT_LT(d, 2.5f);
        } else {
            EXPECT_NEAR(d, 3, 0.05f);
        }
    }
}

// A joint that lacks either body logs one error over ten frames and does nothing, and its object's
// own body moves as if the joint were absent.
TEST_F(JointTest, JointWithoutItsBodiesIsReportedOnceAndInert) {
    struct Case {
        const char* name;
        bool connect;
        bool ownBody;
        const char* error;
    };
    const Case cases[] = {
        {"no connected body", false, true, "connected body is missing"},
        {"no body on its object", true, false, "no simulated Rigidbody2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::log::LogCapture logs;
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& other = s.createObject("other");
        auto& otherRb = other.addComponent<eng::Rigidbody2D>();
        otherRb.setBodyType(BodyType::Static);
        auto& o = s.createObject("limb");
        if (c.ownBody) o.addComponent<eng::Rigidbody2D>();
        auto& j = o.addComponent<eng::HingeJoint2D>();
        if (c.connect) j.setConnectedBody(&otherRb);
        for (int i = 0; i < 10; ++i) s.frame(0.02f);
        EXPECT_EQ(logs.count(c.error), 1);
        EXPECT_TRUE(logs.containsError("HingeJoint2D on \"/limb\" is inert"));
        EXPECT_FALSE(j.simulated());
        if (c.ownBody) {
            // Ten steps make 0.2 s, a fall of about 0.2 units.
            EXPECT_LT(o.transform().position().y, -0.15f);  // falls freely
        }
    }
}

// The reference angle survives deactivation. If it were taken again on return it would be 80, and
// the bar would rest there instead of coming back to 30 + 5 = 35.
TEST_F(JointTest, ReactivatedObjectGetsItsJointBackWithTheSameFrame) {
    auto& hinge = pinnedBar(30, 0);
    hinge.setUseLimits(true);
    hinge.setLimits(-5, 5);
    step();
    barObject->setActive(false);
    step();
    EXPECT_FALSE(bar->simulated());
    barObject->transform().setAngle(80);  // moved while away: outside its limits
    barObject->setActive(true);
    step(40);
    ASSERT_TRUE(hinge.simulated());
    EXPECT_NEAR(hinge.referenceAngle(), 30, 1e-3f);
    EXPECT_NEAR(barObject->transform().angle(), 35, 3.0f);  // back at its upper limit (within slop)
}

TEST_F(JointTest, ConnectedBodyDestroyedLeavesTheJointInert) {
    auto& hinge = pinnedBar(0);
    step();
    // Capturing starts after the joint has worked once, so only messages caused by the loss of the
    // post are counted.
    eng::log::LogCapture logs;
    scene.destroy(post->object());
    step(5);
    EXPECT_FALSE(hinge.simulated());
    EXPECT_EQ(logs.count("connected body is missing"), 1);
    // The post goes at the end of the first frame, which leaves about four steps of free fall, or
    // roughly 0.8 units per second downwards.
    EXPECT_LT(bar->velocity().y, -0.5f);
}

}  // namespace
