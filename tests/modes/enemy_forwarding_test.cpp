// An enemy fighter tells the battle controller above it of its hits, head hits and death
// itself: each counted once, however many frames the death lasts, and nothing after it.
#include "tests/modes/adventure_fixture.h"

namespace {

using namespace adventuretest;
using fightertest::kStep;

class EnemyForwardingTest : public Adventure {};

TEST_F(EnemyForwardingTest, HitsHeadHitsAndOneDeathReachTheController) {
    Local& l = level(1);
    EnemyManager& e = *l.object().getComponentInChildren<EnemyManager>();
    run(kStep);  // the enemy starts and finds the controller
    ASSERT_EQ(e.local.get(), &l);
    e.object().sendMessage("sumHit");
    e.object().sendMessage("sumHit");
    e.object().sendMessage("sumHitHead");
    EXPECT_FLOAT_EQ(l.sumHits, 2);
    EXPECT_FLOAT_EQ(l.sumHitHeads, 1);
    EXPECT_FLOAT_EQ(e.IsSumHit, 2);

    e.HP = 0;
    run(1.0f);  // the death lasts many frames; its report goes out once
    EXPECT_FLOAT_EQ(l.sumKills, 1);
    EXPECT_FALSE(e.local);
    e.object().sendMessage("sumHit");  // a blow on the body after death counts nothing
    EXPECT_FLOAT_EQ(l.sumHits, 2);
}

TEST_F(EnemyForwardingTest, AnEnemyCreatedByTheTopUpReportsToo) {
    Local& l = level(0);
    eng::Object& proto = scene.createObject("Proto");
    proto.addComponent<eng::Rigidbody2D>();
    proto.addComponent<EnemyManager>().systemDamage = referee;
    proto.setActive(false);
    l.prefabEnemys = proto;
    eng::Object* made = l.createEnemy({4, 0, 0});
    ASSERT_NE(made, nullptr);
    run(kStep);
    made->getComponent<EnemyManager>()->HP = 0;
    run(0.5f);
    EXPECT_FLOAT_EQ(l.sumKills, 1);
}

}  // namespace
