// The enemy fighter: what each kind of contact costs it, head hits, death and fading, the
// spawn layer, the Block push and the posting of its weapon's values to the referee.
#include <cmath>

#include "enemy_fixture.h"
#include "engine/physics/layer_matrix.h"

namespace enemy_test {
namespace {

// Selects which callback the test calls on the limb, because the same tag can cost hit points by
// one route and nothing by the other.
enum class Contact { Collision, Trigger };

struct HitCase {
    const char* what;
    const char* tag;
    Contact contact;
    bool player2;
    bool pointDontBase;
    float expectedLoss;  // referee: weapon 7, skill 3, bare hand 5; hazards 10 per unit
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.what;
}

class EnemyHits : public EnemyFixture, public ::testing::WithParamInterface<HitCase> {};

// The limb's callback is called directly and the striker stands far off at (50, 50), so the
// physics step adds no contact of its own and the loss comes from this one call.
TEST_P(EnemyHits, ContactCostsTheRefereeAmountTimesTheLimbValue) {
    const HitCase& c = GetParam();
    buildEnemy();
    // Both flags belong to the struck limb: Player2 opens it to hazards, pointDontBase makes it
    // ignore bare hands.
    chest->Player2 = c.player2;
    chest->pointDontBase = c.pointDontBase;
    eng::Collider& other = striker(c.tag, c.contact == Contact::Trigger);
    scene.frame(kFrame);  // starts, and copies the referee's amounts

    if (c.contact == Contact::Collision)
        chest->onCollisionEnter(contactWith(other));
    else
        chest->onTriggerEnter(other);

    EXPECT_FLOAT_EQ(manager->HP, 100 - c.expectedLoss);
    // A contact that costs nothing must leave no other trace either: no hurt flag, joint limits
    // still on, and no report counted in LimitAttack.
    const bool hit = c.expectedLoss > 0;
    EXPECT_EQ(chest->hurt, hit);
    EXPECT_EQ(chest->object().getComponent<eng::HingeJoint2D>()->useLimits(), !hit)
        << "a hit limb goes limp";
    EXPECT_EQ(chest->LimitAttack, hit ? 1 : 0);
}

// The chest's factor is 1, so the losses are the referee's plain amounts from the fixture. A
// weapon or a bare hand counts by collision, a skill by both routes, and a hazard by trigger when
// the limb belongs to player 2. The enemy side's own tags cost nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyHits,
    ::testing::Values(HitCase{"weapon", "weapon", Contact::Collision, false, false, 7},
                      HitCase{"skillContact", "skillP", Contact::Collision, false, false, 3},
                      HitCase{"skillTrigger", "skillP", Contact::Trigger, false, false, 3},
                      HitCase{"bareHand", "weaponBaseP", Contact::Collision, false, false, 5},
                      HitCase{"bareHandIgnored", "weaponBaseP", Contact::Collision, false, true, 0},
                      HitCase{"trapOnPlayer2", "trap", Contact::Trigger, true, false, 10},
                      HitCase{"trapOnComputerEnemy", "trap", Contact::Trigger, false, false, 0},
                      HitCase{"trapByContact", "trap", Contact::Collision, true, false, 0},
                      HitCase{"weaponTrigger", "weapon", Contact::Trigger, false, false, 0},
                      HitCase{"ownSideWeapon", "weaponEnemy", Contact::Collision, false, false, 0},
                      HitCase{"ownSideHand", "weaponBaseE", Contact::Collision, false, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyFixture, HeadHitsDoubleEachTimeAndATwiceHitLimbWaitsASecond) {
    buildEnemy();
    eng::Collider& sword = striker("weapon", false);
    scene.frame(kFrame);

    float before = manager->HP;
    // Takes the hit points anew on each call, so the result is the loss of that hit alone and not
    // the running total.
    auto hitHead = [&] {
        before = manager->HP;
        head->onCollisionEnter(contactWith(sword));
        return before - manager->HP;
    };
    // The factor doubles before the damage is taken, so the first head hit already costs 14. The
    // three hits that count cost 14, 28 and 56, which leaves 2 of 100: the fighter is still alive
    // for the last of them.
    EXPECT_FLOAT_EQ(hitHead(), 7 * 2);
    EXPECT_FLOAT_EQ(hitHead(), 7 * 4);
    EXPECT_FLOAT_EQ(hitHead(), 0) << "a limb reports two hits, then waits for its reset";
    run(0.9f);
    EXPECT_FLOAT_EQ(hitHead(), 0) << "the reset takes a full second";
    // Longer than a second by itself, so the limb is free again from whichever of the earlier hits
    // the wait is counted.
    run(1.05f);
    EXPECT_FLOAT_EQ(hitHead(), 7 * 8);
    EXPECT_FLOAT_EQ(head->receiveDamage, 8);

    // A body limb keeps its value; a skill on the head doubles the skill value apart.
    chest->onCollisionEnter(contactWith(sword));
    EXPECT_FLOAT_EQ(chest->receiveDamage, 1);
    // The hit worth 7 * 8 was the head's first report since the reset, so the first call here is
    // the second and doubles the skill factor from 1 to 2; the next call is refused.
    head->takeDamge();
    head->takeDamge();
    EXPECT_FLOAT_EQ(head->receiveDamageSkill, 2) << "the head's third report is blocked";
}

TEST_F(EnemyFixture, ALimbRecoversFromAHitWhenTheWeaponLeavesOrAfterItsTime) {
    buildEnemy();
    eng::Collider& sword = striker("weapon", false);
    eng::Collider& skill = striker("skillP", true);
    scene.frame(kFrame);
    auto* joint = chest->object().getComponent<eng::HingeJoint2D>();

    // First way to recover: the end of the contact clears the hurt state and restores the joint
    // limits at once, with no frame in between.
    chest->onCollisionEnter(contactWith(sword));
    chest->onCollisionExit(contactWith(sword));
    EXPECT_FALSE(chest->hurt);
    EXPECT_TRUE(joint->useLimits());

    // Second way: no exit follows the trigger, so time has to end the hurt state. The checks at
    // 0.9 s and 1.1 s enclose a recovery after about one second.
    chest->onTriggerEnter(skill);
    EXPECT_TRUE(chest->hurt);
    run(0.9f);
    EXPECT_TRUE(chest->hurt);
    EXPECT_TRUE(chest->object().getComponent<eng::Animator>()->getBool("hurt"));
    run(0.2f);
    EXPECT_FALSE(chest->hurt);
    EXPECT_TRUE(joint->useLimits());
}

TEST_F(EnemyFixture, DeathTakesTheFighterApartFadesItAndRemovesIt) {
    buildEnemy();
    eng::Collider& sword = striker("weapon", false);
    scene.frame(kFrame);
    // Two weapon hits of 7 take 10 to 3 and then to -4, so the first must leave the fighter alive
    // and the second kills it. Two is also as many reports as the arm may make before its reset.
    manager->HP = 10;

    arm->onCollisionEnter(contactWith(sword));
    EXPECT_FLOAT_EQ(manager->HP, 3);
    EXPECT_FALSE(manager->trueDeath);
    arm->onCollisionEnter(contactWith(sword));
    EXPECT_TRUE(manager->trueDeath);
    for (auto* j : enemy->getComponentsInChildren<eng::HingeJoint2D>()) {
        EXPECT_FALSE(j->enabled());
        EXPECT_EQ(j->breakForce(), 1);
        EXPECT_EQ(j->breakTorque(), 1);
    }
    for (auto* a : enemy->getComponentsInChildren<eng::Animator>()) EXPECT_FALSE(a->enabled());
    for (const auto& b : manager->body) EXPECT_FALSE(b) << "each limb is let go once";

    // The clean-up after death is spread over frames: the first hides the fist and clears the
    // damage values, and by the end of the second the manager has dropped the referee.
    scene.frame(kFrame);
    EXPECT_FALSE(fist->activeSelf()) << "a dead fighter's bare hands are hidden";
    EXPECT_FLOAT_EQ(manager->trueDamage, 0);
    EXPECT_FLOAT_EQ(manager->trueReceiveDamage, 0);
    scene.frame(kFrame);
    EXPECT_FALSE(manager->systemDamage) << "the referee is let go right after death";

    // Hits on the dead body still land but take nothing more.
    const float hp = manager->HP;
    // The chest is struck because the arm has used up its two reports and would take nothing for
    // that reason alone.
    chest->onCollisionEnter(contactWith(sword));
    EXPECT_FLOAT_EQ(manager->HP, hp);

    auto opacity = [&](AnimationControllerEnemy* l) {
        return l->object().getComponent<eng::SpriteRenderer>()->color.a;
    };
    run(0.9f);
    EXPECT_FLOAT_EQ(opacity(head), 1) << "the fade waits a second";
    // With the two single frames this is about 2.43 s after death. A fade from 1 s to 4 s has then
    // run 1.43 of its 3 s, which leaves about 0.52.
    run(1.5f);
    EXPECT_NEAR(opacity(head), 0.5f, 0.05f);
    // The reference tests false once the object is destroyed, which the raw pointers cannot tell.
    // It is asserted before the head's renderer is read again, because the limbs go with the
    // fighter.
    eng::Ref<eng::Object> gone(enemy);
    run(1.4f);  // 3.8 s after death
    ASSERT_TRUE(gone);
    EXPECT_LT(opacity(head), 0.1f);
    run(0.3f);
    EXPECT_FALSE(gone) << "the fighter is removed 4 s after the killing hit";
}

TEST_F(EnemyFixture, HazardHitsOnPlayerTwoClearTheDeathFlagUntilOneKills) {
    buildEnemy();
    // The manager and the limb each have their own mark for player 2, and both are set here.
    manager->P2 = true;
    chest->Player2 = true;
    eng::Collider& trap = striker("trap", true);
    scene.frame(kFrame);
    referee->trueDeath = true;
    // A hazard costs 10 here, so the hits leave 5 and then -5: one survived and one deadly.
    manager->HP = 15;

    chest->onTriggerEnter(trap);
    EXPECT_FLOAT_EQ(manager->HP, 5);
    EXPECT_FALSE(referee->trueDeath) << "a hazard hit the fighter survives clears the flag";

    // Raised again because the first hit cleared it; otherwise the check below could not show that
    // a deadly hit leaves it alone.
    referee->trueDeath = true;
    chest->onTriggerEnter(trap);
    EXPECT_LE(manager->HP, 0);
    EXPECT_TRUE(referee->trueDeath);
    EXPECT_FALSE(manager->trueDeath) << "a hazard kill takes the fighter apart silently";
    EXPECT_FALSE(chest->object().getComponent<eng::HingeJoint2D>()->enabled());
    eng::Ref<eng::Object> gone(enemy);
    run(4.1f);
    EXPECT_FALSE(gone);
}

TEST_F(EnemyFixture, LimbsSpendExactlyTheirFirstSecondOnTheSpawnLayer) {
    buildEnemy();
    scene.frame(kFrame);  // starts here
    // Read after the first frame, in which the limbs start, so the second is measured from their
    // start and not from the building of the fighter.
    const double started = scene.time().time;
    for (auto* l : {chest, head, arm}) EXPECT_EQ(l->object().layer(), 9);
    EXPECT_EQ(enemy->layer(), 11) << "only the limbs move";
    EXPECT_EQ(fist->layer(), 0) << "a limb's bare-hand collider keeps its own layer";

    manager->HP = 0;  // dying in between changes nothing
    // With no hit points left, this call takes the manager through its death while the limbs are
    // still on the spawn layer.
    manager->Damage(1);
    while (chest->object().layer() == 9 && scene.time().time < started + 2) scene.frame(kFrame);
    // The small allowance is for rounding in the summed frame times. The change may come up to one
    // frame late but not early, and the two-second bound on the loop above ends the test if it
    // does not come.
    EXPECT_GE(scene.time().time - started, 1.0 - 1e-6);
    EXPECT_LT(scene.time().time - started, 1.0 + kFrame);
    for (auto* l : {chest, head, arm}) EXPECT_EQ(l->object().layer(), 11);
}

TEST_F(EnemyFixture, TheSpawnLayerShieldsTheEnemyFromPlayerWeaponsInTheBattleMatrix) {
    physics->setLayerMatrix(eng::loadLayerMatrix(RAGBRAWL_CONTENT_DIR "/battle/layers.json"));
    buildEnemy();
    eng::Object& sword = scene.createObject("Sword");
    sword.setTag("weapon");
    sword.setLayer(8);
    sword.transform().setPosition({0, 0, 0});  // right on the chest from the start
    auto& swordBody = sword.addComponent<eng::Rigidbody2D>();
    // A kinematic body moves by its own velocity and is not pushed away by the chest. At 0.05
    // units a second it drifts about 0.06 in this test, so the boxes, 0.2 and 0.3 wide, keep
    // overlapping.
    swordBody.setBodyType(eng::BodyType::Kinematic);
    sword.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.2f});
    scene.frame(kFrame);
    swordBody.setVelocity({0.05f, 0});  // a moving blade keeps the pair awake

    // With the starting frame this makes about 0.97 s, just short of the second on the spawn
    // layer; the next run goes past it.
    run(0.95f);
    EXPECT_FLOAT_EQ(manager->HP, 100) << "no contact while the limbs are on the spawn layer";
    run(0.2f);

    // The head and the arm are out of the blade's reach, so the loss is one chest hit at factor 1.
    EXPECT_FLOAT_EQ(manager->HP, 100 - 7) << "the first step on the normal layer strikes";
}

struct PushCase {
    const char* what;
    float distance;
    float expectedSpeed;  // 2 x 25 x 50 x frame time within 10 units, else 0
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.what;
}

class BlockPush : public EnemyFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BlockPush, PushesAwayWithinTenUnitsAndStopsFarther) {
    const PushCase& c = GetParam();
    buildEnemy({c.distance, 0});
    // The push starts from this point. The enemy stands at positive x, so a positive speed means
    // away from it.
    referee->local = {0, 0, 0};
    scene.frame(kFrame);
    // A starting speed on both axes shows that the push replaces the velocity instead of adding to
    // it, and that beyond the range the body is really stopped.
    rootBody->setVelocity({3, 4});

    referee->knockBack = true;
    manager->KnockBackMe();
    const eng::Vec2 v = rootBody->velocity();
    // At distance 0 there is no direction to push in, and dividing by that length would give NaN;
    // the body has to stand still instead.
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_NEAR(v.x, c.expectedSpeed, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);

    run(0.2f);  // the referee ends the push; the body is left alone again
    ASSERT_FALSE(referee->knockBack);
    rootBody->setVelocity({1, 1});
    manager->KnockBackMe();
    EXPECT_NEAR(rootBody->velocity().x, 1, 1e-3f);
}

// The speed is 2 * 25 * 50 / 60, about 41.7, at 2 units as at 10: distance decides whether the
// push acts, not how strong it is. Exactly 10 is still in range.
INSTANTIATE_TEST_SUITE_P(Table, BlockPush,
                         ::testing::Values(PushCase{"atTen", 10, 2 * 25 * 50 * kFrame},
                                           PushCase{"atTenAndAHalf", 10.5f, 0},
                                           PushCase{"close", 2, 2 * 25 * 50 * kFrame},
                                           PushCase{"onThePlayer", 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyFixture, WeaponValuesReachTheRefereeOnlyWhileTheWeaponTouchesThePlayer) {
    buildEnemy();
    manager->trueDamage = 12;
    manager->trueDamageSkill = 4;
    manager->forceKB = 2;
    // A value unlike the manager's 12, so the check after the first frame shows that nothing was
    // posted yet.
    referee->trueDamageEnemy = 1;
    scene.frame(kFrame);
    EXPECT_FLOAT_EQ(referee->trueDamageEnemy, 1);

    manager->CheckAttackFromEnemy = true;
    scene.frame(kFrame);
    EXPECT_FLOAT_EQ(referee->trueDamageEnemy, 12);
    EXPECT_FLOAT_EQ(referee->trueDamageSkillEnemy, 4);
    EXPECT_FLOAT_EQ(referee->trueKnockBEnemy, 2);

    manager->CheckAttackFromEnemy = false;
    manager->trueDamage = 30;
    scene.frame(kFrame);
    EXPECT_FLOAT_EQ(referee->trueDamageEnemy, 12) << "the last posted values stay";

    // The other direction is copied every frame, touching or not.
    referee->trueDamagePlayer = 9;
    // KnockBase arrives as forceKBBase and trueDamagePlayer as trueReceiveDamage, although
    // CheckAttackFromEnemy is off at this point.
    referee->KnockBase = 3;
    scene.frame(kFrame);
    EXPECT_FLOAT_EQ(manager->trueReceiveDamage, 9);
    EXPECT_FLOAT_EQ(manager->forceKBBase, 3);
}

struct RootKnockCase {
    const char* what;
    const char* tag;
    float expectedSpeed;  // factor x scale x 100 x frame time
};
void PrintTo(const RootKnockCase& c, std::ostream* os) {
    *os << c.what;
}

class RootKnockBack : public EnemyFixture, public ::testing::WithParamInterface<RootKnockCase> {};

TEST_P(RootKnockBack, TheRootIsPushedAwayFromWhatStruckIt) {
    const RootKnockCase& c = GetParam();
    // Set before the first frame, in which the manager copies them; the push then uses the
    // manager's copies.
    referee->trueKnockBPlayer = 2;
    referee->KnockBase = 3;
    buildEnemy({0, 0});
    // Four units to the left of the root, so being pushed away gives a positive x speed.
    eng::Collider& other = striker(c.tag, true, {-4, 0});
    scene.frame(kFrame);
    rootBody->setVelocity({0, 0});
    const float hp = manager->HP;

    manager->onTriggerEnter(other);
    EXPECT_NEAR(rootBody->velocity().x, c.expectedSpeed, 1e-3f);
    EXPECT_FLOAT_EQ(manager->HP, hp) << "the root never takes hit points";
}

// Weapon and skill use trueKnockBPlayer: 2 * 25 * 100 / 60, about 83.3. A bare hand uses KnockBase
// and a larger factor: 3 * 27 * 100 / 60 = 135. The hazard gives 0 because P2 is not set on the
// manager.
INSTANTIATE_TEST_SUITE_P(Table, RootKnockBack,
                         ::testing::Values(RootKnockCase{"weapon", "weapon", 2 * 25 * 100 * kFrame},
                                           RootKnockCase{"skill", "skillP", 2 * 25 * 100 * kFrame},
                                           RootKnockCase{"bareHand", "weaponBaseP",
                                                         3 * 27 * 100 * kFrame},
                                           RootKnockCase{"trapWithoutTwoPlayerBattle", "trap", 0},
                                           RootKnockCase{"enemyWeapon", "weaponEnemy", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace enemy_test
