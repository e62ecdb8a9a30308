// The enemy's steering over real ray casts: the movement table by line of sight, time
// blocked and phase.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "enemies/ai.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace {

// Sets an enemy's timers and position by hand, runs one frame and compares the body's velocity
// with a row of the table; two more tests let the phases run on their own clock. A component
// starts in its first frame, so the table test spends one frame on that and only then writes the
// state it wants to measure. Everything is counted in steps of `kStep`, which makes the expected
// times exact sums such as 1.0 + 0.02.
constexpr float kStep = 0.02f;  // one frame, one physics step

// Becomes `timeToMoveTarget` in the test: 0.5 for BackOff, since the enemy retreats while that
// timer is positive, and -1 for Approach.
enum class Phase { BackOff, Approach };
// Decides which layer the enemy's ray looks at; the wall itself is there in both cases.
enum class Ray { Hits, Misses };

struct SteerCase {
    const char* what;
    Phase phase;
    Ray ray;
    // Seconds the sight has been blocked. Rows sit at the switches: up to 1.02 the enemy climbs,
    // at 2.02 it moves sideways, at 5.02 it reverses, and starting from 6 the count drops to 0.
    float cloneTimeBefore;
    float targetDistance;            // the target stands on the enemy's right
    std::optional<eng::Vec2> speed;  // units per second after the step; none: untouched
    float cloneTimeAfter;
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.what;
}

// force 10, 50 steps a second: factor 10 is 2 units/s, 5 is 1, 15 is 3. "Away" is -x.
const SteerCase kSteer[] = {
    {"farBacksOff", Phase::BackOff, Ray::Misses, 0, 8, eng::Vec2{-2, 0}, 0},
    {"farApproaches", Phase::Approach, Ray::Misses, 0, 8, eng::Vec2{2, 0}, 0},
    {"nearBacksOffSlowly", Phase::BackOff, Ray::Misses, 0, 3, eng::Vec2{-1, 0}, 0},
    {"nearApproachesSlowly", Phase::Approach, Ray::Misses, 0, 3, eng::Vec2{1, 0}, 0},
    {"exactlyAtRangeKeepsItsVelocity", Phase::Approach, Ray::Misses, 0, 5, std::nullopt, 0},
    {"clearSightRestartsTheCycle", Phase::Approach, Ray::Misses, 3, 8, eng::Vec2{2, 0}, 0},
    {"blockedClimbs", Phase::Approach, Ray::Hits, 0, 8, eng::Vec2{0, 3}, 0.02f},
    {"blockedClimbsInBackOff", Phase::BackOff, Ray::Hits, 1.0f, 8, eng::Vec2{0, 3}, 1.02f},
    {"blockedThenTowardTheTarget", Phase::Approach, Ray::Hits, 2, 8, eng::Vec2{3, 0}, 2.02f},
    {"blockedThenAwayInBackOff", Phase::BackOff, Ray::Hits, 2, 8, eng::Vec2{-3, 0}, 2.02f},
    {"blockedThenBackAway", Phase::Approach, Ray::Hits, 5, 8, eng::Vec2{-3, 0}, 5.02f},
    {"blockedThenBackInBackOff", Phase::BackOff, Ray::Hits, 5, 8, eng::Vec2{3, 0}, 5.02f},
    {"blockedCycleEnds", Phase::Approach, Ray::Hits, 6, 8, std::nullopt, 0},
};

class Steering : public ::testing::TestWithParam<SteerCase> {
  protected:
    // Gravity would change the y speed in every step and break the rows that expect an untouched
    // velocity.
    void SetUp() override {
        world = &scene.addSystem<eng::PhysicsWorld>(scene);
        world->setGravity({0, 0});
    }
    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
};

TEST_P(Steering, SetsTheVelocityTheTableGives) {
    const SteerCase& c = GetParam();
    eng::Object& enemy = scene.createObject("Enemy");
    enemy.setLayer(11);
    auto& body = enemy.addComponent<eng::Rigidbody2D>();
    enemy.addComponent<eng::CircleCollider2D>().setRadius(0.3f);
    eng::Object& target = scene.createObject("Target");
    target.transform().setPosition({c.targetDistance, 0, 0});
    // A wall between the two on the arena's layer; the ray only sees it when asked to.
    eng::Object& wall = scene.createObject("Wall");
    wall.setLayer(6);
    wall.transform().setPosition({1.5f, 0, 0});
    wall.addComponent<eng::BoxCollider2D>().setSize({0.2f, 4});

    auto& ai = enemy.addComponent<AI>();
    ai.target = target;
    // Nothing in this scene is on layer 3, so that ray passes the wall.
    ai.whatToHit = {c.ray == Ray::Hits ? 6 : 3};
    scene.frame(kStep);  // starts it; the opening step is not looked at

    // The opening frame has already moved the body and advanced both timers, so all of them are
    // set again here.
    ai.timeToMoveTarget = c.phase == Phase::BackOff ? 0.5f : -1;
    ai.cloneTime = c.cloneTimeBefore;
    enemy.transform().setPosition({0, 0, 0});
    // Matches no speed in the table, so a row without a speed can tell "left alone" from "set".
    const eng::Vec2 before{0.25f, -0.75f};
    body.setVelocity(before);
    scene.frame(kStep);

    const eng::Vec2 v = body.velocity();
    const eng::Vec2 want = c.speed.value_or(before);
    EXPECT_NEAR(v.x, want.x, 1e-4f);
    EXPECT_NEAR(v.y, want.y, 1e-4f);
    EXPECT_NEAR(ai.cloneTime, c.cloneTimeAfter, 1e-5f);
    // Enemy minus target: with the enemy at 0 and the target at 8 the offset is -8.
    EXPECT_NEAR(ai.pos.x, -c.targetDistance, 1e-4f) << "the offset from the target";
}

INSTANTIATE_TEST_SUITE_P(Table, Steering, ::testing::ValuesIn(kSteer),
                         [](const auto& info) { return std::string(info.param.what); });

// Uses the parameterised fixture without a parameter, so `GetParam` must not be called here.
TEST_F(Steering, BacksOffForOneSecondThenClosesInAndFindsThePlayerByTag) {
    eng::Object& enemy = scene.createObject("Enemy");
    auto& body = enemy.addComponent<eng::Rigidbody2D>();
    eng::Object& player = scene.createObject("Player");
    player.setTag("player");
    player.transform().setPosition({20, 0, 0});
    auto& ai = enemy.addComponent<AI>();

    scene.frame(kStep);
    EXPECT_EQ(ai.target.get(), &player);
    EXPECT_LT(body.velocity().x, 0);
    // 1 + 48 steps are 49 x 0.02 = 0.98 seconds; the two after the check bring it to 1.02, past
    // the switch.
    for (int i = 0; i < 48; ++i) scene.frame(kStep);
    EXPECT_LT(body.velocity().x, 0) << "still backing off at 0.98 s";
    scene.frame(kStep);
    scene.frame(kStep);
    EXPECT_GT(body.velocity().x, 0) << "closing in after its first second";
}

// The offset is zero here, and scaling a zero vector to unit length would divide 0 by 0. The NaN
// check guards against that reaching the body.
TEST_F(Steering, StandingOnTheTargetLeavesTheBodyAlone) {
    eng::Object& enemy = scene.createObject("Enemy");
    auto& body = enemy.addComponent<eng::Rigidbody2D>();
    auto& ai = enemy.addComponent<AI>();  // no player: it targets itself
    scene.frame(kStep);
    EXPECT_EQ(ai.target.get(), &enemy);
    body.setVelocity({1, 1});
    scene.frame(kStep);
    EXPECT_FALSE(std::isnan(body.velocity().x));
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
}

}  // namespace
