// A world made from a definition (gravity, solver iterations), and a mass asked for
// between steps, which takes in the body's own new colliders and leaves the rest of the
// world for the step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace {

TEST(WorldDef, GravityAndIterationsComeFromTheDefinitionAndBadOnesFallBack) {
    struct Case {
        const char* what;
        eng::WorldDef def;
        float fallAfterOneSecond;  // velocity of a free body, units per second
        const char* error;         // logged, or null
    } cases[] = {
        {"default", {}, -9.81f, nullptr},
        {"moon", {{0, -1.62f}, 8, 3}, -1.62f, nullptr},
        {"sideways", {{2, 0}, 4, 2}, 0, nullptr},
        {"gravity not a number", {{NAN, 0}, 8, 3}, -9.81f, "gravity is not a number"},
        {"no iterations", {{0, -1}, 0, 3}, -1, "fewer than one solver iteration"},
    };
    for (const Case& c : cases) {
        eng::log::LogCapture log;
        eng::Scene scene;
        auto& world = scene.addSystem<eng::PhysicsWorld>(scene, c.def);
        auto& o = scene.createObject("ball");
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setAngularDrag(0);
        o.addComponent<eng::CircleCollider2D>();
        for (int i = 0; i < 50; ++i) scene.frame(0.02f);
        EXPECT_NEAR(rb.velocity().y, c.fallAfterOneSecond, 1e-3f) << c.what;
        EXPECT_GE(world.definition().velocityIterations, 1) << c.what;
        EXPECT_GE(world.definition().positionIterations, 1) << c.what;
        if (c.error)
            EXPECT_TRUE(log.containsError(c.error)) << c.what;
        else
            EXPECT_TRUE(log.lines().empty()) << c.what;
    }
}

TEST(WorldDef, MassBetweenStepsTakesInOnlyItsOwnBodysColliders) {
    eng::Scene scene;
    scene.addSystem<eng::PhysicsWorld>(scene);
    auto& a = scene.createObject("a");
    auto& rbA = a.addComponent<eng::Rigidbody2D>();
    a.addComponent<eng::BoxCollider2D>().setSize({2, 1});
    auto& b = scene.createObject("b");
    b.transform().setPosition({5, 0, 0});
    auto& rbB = b.addComponent<eng::Rigidbody2D>();
    auto& boxB = b.addComponent<eng::BoxCollider2D>();
    scene.frame(0.02f);

    b.transform().setPosition({20, 0, 0});  // a teleport, due at the next step
    boxB.setSize({3, 3});
    auto& arm = scene.createObject("arm", &a);
    arm.addComponent<eng::BoxCollider2D>();
    EXPECT_NEAR(rbA.mass(), 3, 1e-4f) << "its new collider counts at once";
    EXPECT_NEAR(rbB.position().x, 5, 1e-4f) << "another body waits for the step";
    EXPECT_NEAR(rbB.mass(), 9, 1e-4f);
    EXPECT_NEAR(rbB.position().x, 5, 1e-4f) << "a mass moves no body";
    scene.frame(0.02f);
    EXPECT_NEAR(rbB.position().x, 20, 1e-3f);
}

}  // namespace
