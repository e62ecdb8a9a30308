// The rag doll's shared steps, on their own: the knock-back push and letting limbs go. The
// fighters' own tests cover the death sequences built from them.
#include "fighters/rag_doll.h"

#include "engine/physics/rigidbody.h"
#include "tests/fighters/battle_fixture.h"

namespace fightertest {
namespace {

using RagDoll = Battle;

TEST_F(RagDoll, KnockBackPointsAwayFromTheStrikerWithSpeedFromFactorScaleAndStep) {
    struct Case {
        eng::Vec2 fighter, from;
        float factor, scale;
        eng::Vec2 velocity;  // factor × scale × 100 × 0.02 s along the unit direction
    };
    const Case cases[] = {
        {{0, 0}, {-3, 0}, 1, 25, {50, 0}},      {{0, 0}, {0, 4}, 2, 33, {0, -132}},
        {{1, 1}, {4, 5}, 0.5f, 25, {-15, -20}},  // a 3-4-5 triangle
        {{0, 0}, {-3, 0}, 0, 25, {0, 0}},        // no knock-back factor: stopped
        {{2, 2}, {2, 2}, 1, 25, {0, 0}},         // on the striker: no direction, stopped
    };
    for (const Case& c : cases) {
        eng::Object& body = scene.createObject("Body");
        body.transform().setPosition({c.fighter.x, c.fighter.y, 0});
        auto& rb = body.addComponent<eng::Rigidbody2D>();
        eng::Object& striker = scene.createObject("Striker");
        striker.transform().setPosition({c.from.x, c.from.y, 0});
        run(kStep);
        rb.setVelocity({7, 7});
        rag_doll::knockBack(&rb, body, striker, c.factor, c.scale);
        EXPECT_NEAR(rb.velocity().x, c.velocity.x, 1e-3f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(rb.velocity().y, c.velocity.y, 1e-3f) << c.from.x << "," << c.from.y;
        scene.destroy(body);
        scene.destroy(striker);
        run(kStep);
    }
    // A fighter without a body is not pushed (and nothing breaks).
    rag_doll::knockBack(nullptr, scene.createObject("A"), scene.createObject("B"), 1, 25);
}

TEST_F(RagDoll, LettingGoSkipsRemovedLimbsAndLetsEachLimbGoOnce) {
    PlayerManager& pm = fighter();
    run(kStep);
    std::vector<eng::Ref<AnimationController>> limbs = pm.body;
    ASSERT_EQ(limbs.size(), 2u);
    eng::Object& point = scene.createObject("Point");
    limbs[1]->destination = &point;
    scene.destroy(limbs[0]->object());
    run(kStep);

    rag_doll::letGo(limbs);
    EXPECT_FALSE(limbs[0]);
    EXPECT_FALSE(limbs[1]);
    EXPECT_FALSE(pm.body[1]->destination);
    pm.body[1]->destination = &point;  // a second call finds no entry left to let go
    rag_doll::letGo(limbs);
    EXPECT_TRUE(pm.body[1]->destination);
}

}  // namespace
}  // namespace fightertest
