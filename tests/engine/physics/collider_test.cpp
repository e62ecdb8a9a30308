// Colliders: which body they join, geometry that follows scale, layers, ignored pairs,
// ray casts and bad sizes.
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::BodyType;

// Follows one blade through every owner it can have: its own body, its parent's, a newly added one
// and none. A step follows each change before the owner is checked.
TEST_F(PhysicsTest, ColliderJoinsTheNearestBodyAndReattachesWhenBodiesComeAndGo) {
    auto& hand = object("hand", {0, 0});
    auto& handRb = body(hand, BodyType::Dynamic, 0);
    auto& weapon = object("weapon", {1, 0}, &hand);
    auto& weaponRb = body(weapon, BodyType::Kinematic);
    auto& blade = box(weapon, {2, 1});
    auto& loose = object("loose", {9, 9});
    auto& looseBox = box(loose);
    step();
    EXPECT_EQ(blade.attachedRigidbody(), &weaponRb);   // its own body
    EXPECT_EQ(looseBox.attachedRigidbody(), nullptr);  // no body above it: static
    EXPECT_TRUE(looseBox.simulated());

    scene.destroy(weaponRb);  // a held weapon loses its body...
    step();
    EXPECT_EQ(blade.attachedRigidbody(), &handRb);  // ...and joins the hand's
    // The hand has no collider of its own, so its mass is the blade's alone: 2 * 1 at density 1.
    EXPECT_NEAR(handRb.mass(), 2, 1e-4f);

    auto& again = weapon.addComponent<eng::Rigidbody2D>();  // thrown: a body of its own again
    step();
    EXPECT_EQ(blade.attachedRigidbody(), &again);
    EXPECT_NEAR(handRb.mass(), 1, 1e-4f);  // Box2D's stand-in mass for a body without shapes

    scene.destroy(handRb);
    scene.destroy(again);
    step();
    EXPECT_EQ(blade.attachedRigidbody(), nullptr);
    // Losing the last body above it makes the blade static. It must not drop out of the world.
    EXPECT_TRUE(blade.simulated());

    loose.setParent(&hand);  // reparented under a body
    // One new body gathers both colliders: the box that was just moved under the hand, and the
    // blade, whose weapon has no body at this point.
    auto& newHand = hand.addComponent<eng::Rigidbody2D>();
    step();
    EXPECT_EQ(looseBox.attachedRigidbody(), &newHand);
    EXPECT_EQ(blade.attachedRigidbody(), &newHand);
}

TEST_F(PhysicsTest, ColliderShapeFollowsTheWorldScale) {
    auto& holder = object("holder", {0, 0});
    auto& target = object("target", {5, 0}, &holder);
    auto& rb = body(target, BodyType::Dynamic, 0);
    box(target, {1, 1});
    // The ray runs along x from the origin, so the distance is the target's centre less half its
    // width: 5 - 0.5 = 4.5 to begin with. A wrong size or a wrong place changes it.
    auto hitDistance = [&] { return world.raycast({0, 0}, {1, 0})->distance; };
    EXPECT_NEAR(hitDistance(), 4.5f, 1e-3f);
    EXPECT_NEAR(rb.mass(), 1, 1e-4f);

    target.transform().setLocalScale({2, 2, 1});
    step();
    // The box is now 2 wide, so its near face is at 5 - 1 = 4, and its mass is the area, 2 * 2.
    EXPECT_NEAR(hitDistance(), 4.0f, 1e-3f);
    EXPECT_NEAR(rb.mass(), 4, 1e-3f);

    // The holder's scale moves the target as well as widening it. The centre goes to 10 and the
    // width to 4, so the near face is at 8 and the area is 4 * 2.
    holder.transform().setLocalScale({2, 1, 1});  // an ancestor's scale counts too
    step();
    EXPECT_NEAR(target.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(hitDistance(), 8.0f, 1e-3f);
    EXPECT_NEAR(rb.mass(), 8, 1e-3f);

    target.transform().setLocalScale({-2, 2, 1});  // mirrored: same extent
    step();
    EXPECT_NEAR(hitDistance(), 8.0f, 1e-3f);
}

TEST_F(PhysicsTest, CircleRadiusUsesTheLargerPlaneScale) {
    auto& o = object("o", {3, 0});
    auto& c = circle(o, 0.5f);
    o.transform().setLocalScale({1, 3, 1});
    // The radius is 0.5 * 3 = 1.5, taken from the y scale although the ray travels along x,
    // because a circle cannot be stretched on one axis. From a centre at 3 that leaves 1.5.
    EXPECT_NEAR(world.raycast({0, 0}, {1, 0})->distance, 1.5f, 1e-3f);
    c.setRadius(1);
    c.setOffset({1, 0});
    // The offset follows its own axis, whose scale is 1, so the centre is at 4 while the radius
    // grows to 3. No step comes between the setters and the ray, so the query has to see the new
    // shape at once.
    EXPECT_NEAR(world.raycast({0, 0}, {1, 0})->distance, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsDecideWhetherCollidersMeet) {
    struct Case {
        const char* name;
        int ballLayer;
        bool ignorePair;
        bool meets;
    };
    const Case cases[] = {
        {"layers that meet", 0, false, true},
        {"layers kept apart by the matrix", 3, false, false},
        {"pair ignored", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene s;
        auto& w = s.addSystem<eng::PhysicsWorld>(s);
        // The matrix is set up in every case, but it only matters for the ball on layer 3, as the
        // floor stays on layer 0.
        w.setLayerCollision(3, 0, false);
        auto& floor = s.createObject("floor");
        auto& floorBox = floor.addComponent<eng::BoxCollider2D>();
        floorBox.setSize({10, 1});
        auto& ball = s.createObject("ball");
        ball.setLayer(c.ballLayer);
        ball.transform().setPosition({0, 2, 0});
        ball.addComponent<eng::Rigidbody2D>();
        auto& ballShape = ball.addComponent<eng::CircleCollider2D>();
        if (c.ignorePair) w.ignoreCollision(floorBox, ballShape);
        // Asked with the colliders the other way round than they were given, since ignoring a pair
        // has no direction.
        EXPECT_EQ(w.isIgnoringCollision(ballShape, floorBox), c.ignorePair);
        for (int i = 0; i < 100; ++i) s.frame(0.02f);
        // The floor's top is at 0.5. A ball that lands stays above it, while one that passes
        // through is far below after 2 s of falling.
        EXPECT_EQ(ball.transform().position().y > 0.9f, c.meets);
    }
}

TEST_F(PhysicsTest, LayerChangeAppliesFromTheNextStep) {
    world.setLayerCollision(0, 7, false);
    auto& zone = object("zone", {0, 0});
    box(zone, {2, 2}, true);
    recorder(zone);
    auto& mover = object("mover", {0, 0});
    mover.setLayer(7);
    body(mover, BodyType::Dynamic, 0);
    circle(mover);
    step(3);
    // The two shapes have overlapped from the start, so only the layers can be holding the event
    // back.
    EXPECT_TRUE(events.empty());
    mover.setLayer(0);
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"zone.triggerEnter(mover)"}));
    events.clear();
    mover.setLayer(7);
    // Changing the layer must not call back from inside the setter. The exit comes with the next
    // step.
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"zone.triggerExit(mover)"}));
}

TEST_F(PhysicsTest, IgnoredPairStopsTouchingAndIsForgottenWithItsCollider) {
    auto& zone = object("zone", {0, 0});
    auto& zoneBox = box(zone, {2, 2}, true);
    recorder(zone);
    auto& mover = object("mover", {0, 0});
    body(mover, BodyType::Dynamic, 0);
    auto& moverShape = circle(mover);
    step(2);
    // Ignoring a pair that is already touching has to end the contact, not just prevent the next
    // one.
    world.ignoreCollision(moverShape, zoneBox);
    step();
    EXPECT_EQ(count("zone.triggerExit(mover)"), 1);
    world.ignoreCollision(moverShape, zoneBox, false);
    step();
    // The first enter came from the opening two steps, the second from lifting the ignore on
    // shapes that still overlap.
    EXPECT_EQ(count("zone.triggerEnter(mover)"), 2);
    // Ignored once more so that the mover is destroyed while the zone still has it on its list.
    world.ignoreCollision(moverShape, zoneBox);
    scene.destroy(mover);
    step();
    // The zone's list no longer names the destroyed collider: a new one meets it.
    auto& next = object("next", {0, 0});
    body(next, BodyType::Dynamic, 0);
    circle(next);
    step();
    EXPECT_EQ(count("zone.triggerEnter(next)"), 1);
}

TEST_F(PhysicsTest, RayCastFindsTheClosestHitInTheMask) {
    // Places a unit box centred on x, so a ray from the origin meets its near face at x - 0.5:
    // 1.5, 3.5 and 5.5 for the three below. Each has a layer of its own, so that a mask bit, 1 <<
    // layer, picks out exactly one.
    auto place = [&](const char* name, float x, int layer, bool trigger) {
        auto& o = object(name, {x, 0});
        o.setLayer(layer);
        box(o, {1, 1}, trigger);
    };
    place("near", 2, 1, false);
    place("middle", 4, 2, false);
    place("sensor", 6, 3, true);
    struct Case {
        const char* name;
        eng::Vec2 origin, direction;
        float length;
        uint32_t mask;
        bool triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    // The less obvious rows: a direction of length 3 must still give a distance in world units, a
    // length of 1.4 ends just before the face at 1.5, and the ray from 10 passes the trigger and
    // meets the middle box at 4.5, which is 5.5 away. A zero direction and an origin that is not a
    // number count as misses.
    const Case cases[] = {
        {"closest of all", {0, 0}, {1, 0}, 100, eng::kAllLayers, true, "near", 1.5f},
        {"mask skips the nearest", {0, 0}, {3, 0}, 100, 1u << 2 | 1u << 3, true, "middle", 3.5f},
        {"trigger hit", {0, 0}, {1, 0}, 100, 1u << 3, true, "sensor", 5.5f},
        {"trigger left out", {0, 0}, {1, 0}, 100, 1u << 3, false, nullptr, 0},
        {"mask excludes everything", {0, 0}, {1, 0}, 100, 1u << 9, true, nullptr, 0},
        {"too short", {0, 0}, {1, 0}, 1.4f, eng::kAllLayers, true, nullptr, 0},
        {"backwards from the far side",
         {10, 0},
         {-1, 0},
         100,
         eng::kAllLayers,
         false,
         "middle",
         5.5f},
        {"zero direction", {0, 0}, {0, 0}, 100, eng::kAllLayers, true, nullptr, 0},
        {"not a number",
         {std::numeric_limits<float>::quiet_NaN(), 0},
         {1, 0},
         100,
         eng::kAllLayers,
         true,
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = world.raycast(c.origin, c.direction, c.length, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->object().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The direction is normalised first because one case uses (3, 0), which would put the
        // point at 10.5 instead of 3.5.
        EXPECT_NEAR(hit->point.x, c.origin.x + c.direction.normalized().x * c.distance, 1e-3f);
    }
}

TEST_F(PhysicsTest, BadColliderSizeIsReportedOnceAndLeavesItInert) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*make)(eng::Object&);
        const char* error;
    };
    const Case cases[] = {
        {"zero width",
         [](eng::Object& o) {
             o.addComponent<eng::BoxCollider2D>().setSize({0, 1});
         },
         "size must be positive"},
        {"negative height",
         [](eng::Object& o) {
             o.addComponent<eng::BoxCollider2D>().setSize({1, -2});
         },
         "size must be positive"},
        {"zero radius",
         [](eng::Object& o) { o.addComponent<eng::CircleCollider2D>().setRadius(0); },
         "radius must be positive"},
        {"offset not a number",
         [](eng::Object& o) {
             o.addComponent<eng::CircleCollider2D>().setOffset(
                 {std::numeric_limits<float>::quiet_NaN(), 0});
         },
         "offset is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count below starts from zero.
        eng::log::LogCapture logs;
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& bad = s.createObject("bad");
        bad.addComponent<eng::Rigidbody2D>();
        c.make(bad);
        auto& good = s.createObject("good");
        good.transform().setPosition({5, 0, 0});
        auto& goodRb = good.addComponent<eng::Rigidbody2D>();
        good.addComponent<eng::BoxCollider2D>();
        for (int i = 0; i < 5; ++i) s.frame(0.02f);
        // The bad collider stays in the scene for all five steps, yet the message may come only
        // once.
        EXPECT_EQ(logs.count(c.error), 1);
        EXPECT_TRUE(logs.containsError("\"/bad\" is inert"));
        EXPECT_FALSE(bad.getComponent<eng::Collider>()->simulated());
        // One bad shape must not hold up the others: five steps of gravity bring the neighbour to
        // about -0.98.
        EXPECT_LT(goodRb.velocity().y, -0.5f);
    }
}

TEST_F(PhysicsTest, FixedSizeMakesAnInertColliderWorkAgain) {
    eng::log::LogCapture logs;
    auto& o = object("o", {3, 0});
    auto& b = box(o, {0, 1});
    step();
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}).has_value());
    // Setting a valid size is enough to bring the collider back, without disabling it or adding it
    // again. Its near face is then at 3 - 0.5 = 2.5.
    b.setSize({1, 1});
    step();
    EXPECT_TRUE(b.simulated());
    EXPECT_NEAR(world.raycast({0, 0}, {1, 0})->distance, 2.5f, 1e-3f);
}

}  // namespace
