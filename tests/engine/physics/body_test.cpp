// Bodies: simulation written back to transforms, teleports, run-time changes, bad input.
#include "engine/physics/physics_types.h"
#include "engine/scene/templates.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::BodyType;

// The body starts at rest and nothing else is in the scene, so speed and height follow from
// gravity alone.
TEST_F(PhysicsTest, FallsUnderGravityAndWritesItsPoseBack) {
    auto& o = object("crate", {1, 10});
    auto& rb = body(o);
    box(o);
    step(50);  // one second
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    // Stepping falls a little further than the formula. If each 0.02 s step updates speed before
    // position, the drop is 9.81 * 0.0004 * 1275 = 5.003 instead of 4.905, which the 0.15
    // tolerance has to cover.
    EXPECT_NEAR(o.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 1);
    // The other checks allow for integration error, but the transform and the body must agree
    // closely, as one is written from the other.
    EXPECT_FLOAT_EQ(o.transform().position().y, rb.position().y);
}

// A child with a body of its own is simulated in world space, so its parent's motion must not
// carry it. Writing its pose back means converting through the parent's new transform, and the
// cases mirror, stretch and turn that transform to exercise the conversion.
TEST_F(PhysicsTest, ChildBodyKeepsItsOwnWorldPoseWhileItsParentMoves) {
    // Placements of a holder above the parent body, and of the child body itself.
    struct Case {
        const char* name;
        eng::Vec3 holderEuler, holderScale, childEuler, childScale;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {0, 0, 30}, {1, 1, 1}},
        {"mirrored by a turn about y", {0, 180, 0}, {1, 1, 1}, {0, 0, 30}, {1, 1, 1}},
        {"mirrored by negative scale", {0, 0, 0}, {-1, 1, 1}, {0, 0, 30}, {1, 1, 1}},
        {"scaled and turned", {0, 0, 20}, {2, 0.5f, 1}, {0, 0, -40}, {1, 1, 1}},
        {"child mirrored itself", {0, 0, 0}, {1, 1, 1}, {0, 180, 30}, {1, 1, 1}},
        {"child with negative scale", {0, 180, 0}, {1, 1, 1}, {0, 0, 30}, {-1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& holder = s.createObject("holder");
        holder.transform().setLocal({1, 1, 0}, c.holderEuler, c.holderScale);
        auto& parent = s.createObject("parent", &holder);
        auto& prb = parent.addComponent<eng::Rigidbody2D>();
        // Without gravity and angular drag the parent's motion is exact: 50 frames of 0.02 s at 2
        // units and 90 degrees per second move it 2 units and turn it a quarter turn.
        prb.setGravityScale(0);
        prb.setAngularDrag(0);
        parent.addComponent<eng::CircleCollider2D>();
        auto& child = s.createObject("child", &parent);
        child.transform().setLocal({2, 1, 0}, c.childEuler, c.childScale);
        auto& crb = child.addComponent<eng::Rigidbody2D>();
        crb.setGravityScale(0);
        child.addComponent<eng::CircleCollider2D>();
        // Both world poses are taken before anything moves. The child is given no velocity, so its
        // pose here is also the one it must have at the end.
        const eng::Vec3 childAt = child.transform().position();
        const float childAngle = child.transform().angle();
        const eng::Vec3 parentAt = parent.transform().position();
        const float parentAngle = parent.transform().angle();
        prb.setVelocity({2, 0});
        prb.setAngularVelocity(90);
        for (int i = 0; i < 50; ++i) s.frame(0.02f);
        EXPECT_NEAR(parent.transform().position().x, parentAt.x + 2, 0.01f);
        EXPECT_NEAR(parent.transform().position().y, parentAt.y, 0.01f);
        // remainder removes whole turns, since the transform may give the same direction as
        // another number. A start of 180 and an end of -90 leave -360, which becomes 0.
        EXPECT_NEAR(std::remainder(parent.transform().angle() - parentAngle - 90, 360.0f), 0, 0.5f);
        // The body's own rotation is compared without removing whole turns, so it must continue
        // from the starting angle.
        EXPECT_NEAR(prb.rotation(), parentAngle + 90, 0.5f);
        EXPECT_NEAR(child.transform().position().x, childAt.x, 1e-3f);
        EXPECT_NEAR(child.transform().position().y, childAt.y, 1e-3f);
        EXPECT_NEAR(child.transform().position().z, childAt.z, 1e-3f);
        EXPECT_NEAR(std::remainder(child.transform().angle() - childAngle, 360.0f), 0, 0.01f);
    }
}

TEST_F(PhysicsTest, SettingTheWorldPositionTeleportsTheBody) {
    auto& parent = object("fighter", {0, 0});
    auto& o = object("root", {0, 0}, &parent);
    auto& rb = body(o);
    box(o);
    auto& limb = object("limb", {1, 0}, &o);
    auto& limbRb = body(limb);
    box(limb, {0.5f, 0.5f});
    step(10);
    o.transform().setPosition({5, 20, 0});
    step();
    // The step that takes in the new position also applies gravity. After 11 steps the fall speed
    // is about 2.2, which is some 0.04 units in one step, so y needs a wider tolerance than x.
    EXPECT_NEAR(rb.position().x, 5, 1e-4f);
    EXPECT_NEAR(rb.position().y, 20, 0.1f);
    // Moving an ancestor that has no body carries every body below it along.
    parent.transform().setPosition({-10, 0, 0});
    step();
    // The root keeps its offset of 5 from the fighter and the limb its offset of 1 from the root,
    // so with the fighter at -10 they stand at -5 and -4.
    EXPECT_NEAR(rb.position().x, -5, 1e-3f);
    EXPECT_NEAR(limbRb.position().x, -4, 1e-3f);
}

TEST_F(PhysicsTest, BodyMadeStaticStopsDeadAndMovesAgainWithItsJoints) {
    auto& anchor = object("anchor", {0, 5});
    auto& arb = body(anchor);
    box(anchor, {0.4f, 0.4f});
    auto& hanging = object("hanging", {1, 5});
    body(hanging);
    box(hanging, {0.4f, 0.4f});
    auto& hinge = hanging.addComponent<eng::HingeJoint2D>();
    hinge.setConnectedBody(&arb);
    hinge.setAnchor({-1, 0});  // pinned at the anchor's centre
    // The anchor must be moving when it turns static, or the stop would prove nothing.
    arb.setVelocity({3, 0});
    step(5);
    arb.setBodyType(BodyType::Static);
    step();
    // Read one step after the change, so that the 20 steps that follow start from the resting
    // place.
    const eng::Vec2 stopped = arb.position();
    step(20);
    // Exact comparison is intended: a static body is not integrated, so not even rounding may
    // shift it.
    EXPECT_EQ(arb.velocity(), (eng::Vec2{0, 0}));
    EXPECT_EQ(arb.position(), stopped);
    arb.setBodyType(BodyType::Dynamic);
    step(30);
    // Both bodies are dynamic again and fall together. Thirty steps are 0.6 s, in which a free
    // fall covers about 1.8 units, well past the 0.5 asked for.
    EXPECT_LT(arb.position().y, stopped.y - 0.5f);  // falling again
    ASSERT_TRUE(hinge.simulated());
    // The hinge point in world space, worked out from the hanging body's side. It has to coincide
    // with the anchor's centre, where the joint was made.
    const eng::Vec2 pin = hanging.transform().transformPoint({-1, 0, 0}).xy();
    EXPECT_LT(eng::distance(pin, arb.position()), 0.05f);  // still pinned together
}

TEST_F(PhysicsTest, RotationMoveHappensInTheStepAndLeavesNoSpin) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        SCOPED_TRACE(static_cast<int>(type));
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& o = s.createObject("o");
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setBodyType(type);
        rb.setGravityScale(0);
        o.addComponent<eng::BoxCollider2D>();
        rb.moveRotation(40);
        EXPECT_NEAR(rb.rotation(), 0, 1e-5f);  // nothing until the step
        s.frame(0.02f);
        EXPECT_NEAR(rb.rotation(), 40, 0.01f);
        EXPECT_NEAR(o.transform().angle(), 40, 0.01f);
        // Turning 40 degrees in one 0.02 s step amounts to 2000 degrees per second. None of that
        // may remain as speed, or the second frame below would turn the body on to 80.
        EXPECT_NEAR(rb.angularVelocity(), 0, 1e-3f);
        s.frame(0.02f);
        EXPECT_NEAR(rb.rotation(), 40, 0.01f);
    }
}

// Uses no fixture, because here the world has to be added after the components are already
// enabled.
TEST(PhysicsWorldLate, TakesInComponentsThatWereEnabledBeforeIt) {
    eng::Scene s;
    auto& floor = s.createObject("floor");
    floor.addComponent<eng::BoxCollider2D>().setSize({10, 1});
    auto& crate = s.createObject("crate");
    crate.transform().setPosition({0, 3, 0});
    auto& rb = crate.addComponent<eng::Rigidbody2D>();
    crate.addComponent<eng::BoxCollider2D>();
    EXPECT_FALSE(rb.simulated());
    s.addSystem<eng::PhysicsWorld>(s);
    EXPECT_TRUE(rb.simulated());
    for (int i = 0; i < 100; ++i) s.frame(0.02f);
    // The floor's top is at 0.5 and the crate's half height is 0.5, so it rests with its centre at
    // 1. The 2 s of stepping leave ample time for a drop of 2 units.
    EXPECT_NEAR(crate.transform().position().y, 1, 0.05f);  // landed on the floor
}

TEST_F(PhysicsTest, MassComesFromColliderDensityAndArea) {
    auto& o = object("o", {0, 0});
    auto& rb = body(o);
    box(o, {2, 1}).setDensity(3);
    // Area times density, 2 * 1 * 3 = 6. No step comes before the check, so the mass has to be
    // current as soon as the collider changes.
    EXPECT_NEAR(rb.mass(), 6, 1e-4f);
    auto& arm = object("arm", {3, 0}, &o);
    // The arm has no body, so its box counts towards its parent's. At the default density of 1 it
    // adds 1.
    box(arm, {1, 1});
    EXPECT_NEAR(rb.mass(), 7, 1e-4f);
}

TEST_F(PhysicsTest, NonFiniteBodyInputIsReportedOnceAndIgnored) {
    eng::log::LogCapture logs;
    auto& o = object("o", {0, 0});
    auto& rb = body(o);
    box(o);
    auto& other = object("other", {5, 0});
    auto& orb = body(other);
    box(other);
    // A good value first, so the test can tell a rejected call from one that resets the velocity.
    rb.setVelocity({1, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 3; ++i) {
        rb.setVelocity({nan, 0});
        rb.addForce({0, std::numeric_limits<float>::infinity()});
        rb.setAngularVelocity(nan);
        step();
    }
    // Nine bad calls over three steps, through three different setters, share a single message for
    // this body.
    EXPECT_EQ(logs.count("Rigidbody2D on \"/o\""), 1);
    EXPECT_FLOAT_EQ(rb.velocity().x, 1);
    EXPECT_TRUE(std::isfinite(o.transform().position().y));
    // Three steps of gravity give about -0.59, so -0.5 shows that the neighbour missed none of
    // them.
    EXPECT_LT(orb.velocity().y, -0.5f);  // the world keeps stepping
    // The transform is a second way for a bad number to reach the body, past the setters tried
    // above.
    o.transform().setPosition({nan, 0, 0});
    step();
    EXPECT_TRUE(std::isfinite(rb.position().x));
}

TEST_F(PhysicsTest, TemplatesSetPhysicsFieldsByName) {
    eng::TypeRegistry types;
    eng::registerPhysicsTypes(types);
    eng::TemplateLibrary lib(types);
    auto& t = lib.loadText("doll", R"({
        "name": "Doll",
        "components": [ { "type": "Rigidbody2D", "bodyType": "kinematic", "gravityScale": 0.5 },
                        { "type": "BoxCollider2D", "size": [2, 1], "offset": [0, 1],
                          "isTrigger": true } ],
        "children": [ { "name": "Arm", "position": [1, 0, 0],
          "components": [ { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.25 },
            { "type": "HingeJoint2D", "connectedBody": "#", "useLimits": true,
              "lowerAngle": -30, "upperAngle": 45, "breakForce": 500 },
            { "type": "DistanceJoint2D", "connectedBody": "#", "distance": 2, "enabled": false } ] } ] })",
                           "doll.json");
    auto& doll = scene.instantiate(t, {0, 0, 0}, {0, 0, 0});
    step();
    auto* rb = doll.getComponent<eng::Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    auto* boxc = doll.getComponent<eng::BoxCollider2D>();
    EXPECT_EQ(boxc->size(), (eng::Vec2{2, 1}));
    EXPECT_TRUE(boxc->isTrigger());
    auto* arm = doll.find("Arm");
    auto* hinge = arm->getComponent<eng::HingeJoint2D>();
    // The template's "#" names its root object, and in the instance it has to resolve to that
    // instance's own root body.
    EXPECT_EQ(hinge->connectedBody(), rb);  // remapped onto the copy
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->upperAngle(), 45);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 500);
    EXPECT_TRUE(hinge->simulated());
    // A joint with "enabled": false is still created and can be found, but takes no part in the
    // simulation.
    EXPECT_FALSE(arm->getComponent<eng::DistanceJoint2D>()->simulated());
    EXPECT_FLOAT_EQ(arm->getComponent<eng::CircleCollider2D>()->radius(), 0.25f);

    // An unknown enum name is refused when the text is loaded, before anything is instantiated
    // from it.
    EXPECT_THROW(lib.loadText("bad", R"({ "name": "B", "components": [
        { "type": "Rigidbody2D", "bodyType": "floaty" } ] })",
                              "bad.json"),
                 eng::LoadError);
}

}  // namespace
