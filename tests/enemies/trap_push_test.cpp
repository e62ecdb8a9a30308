// A hazard's trigger pushes player 2 away from it; a computer enemy is not pushed.
#include "enemy_fixture.h"

namespace enemy_test {
namespace {

class TrapPush : public EnemyFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TrapPush, OnlyPlayerTwoIsPushedAwayFromAHazard) {
    const bool player2 = GetParam();
    buildEnemy({0, 0});
    manager->P2 = player2;
    eng::Collider& trap = striker("trap", true, {-2, 0});  // to the left of the fighter
    scene.frame(kFrame);
    rootBody->setVelocity({0, 0});
    manager->onTriggerEnter(trap);
    if (player2) {
        EXPECT_GT(rootBody->velocity().x, 0) << "pushed to the right, away from the hazard";
    } else {
        EXPECT_EQ(rootBody->velocity().x, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TrapPush, ::testing::Values(true, false));

}  // namespace
}  // namespace enemy_test
