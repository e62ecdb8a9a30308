// The player's limbs: hit reports and their limit, head doubling, hazards, bare hands,
// going limp, and the helpers that hold joints, keep the doll upright and ignore its own
// colliders.
#include "engine/platform/log.h"
#include "fighters/hinge_control.h"
#include "fighters/remove_collision.h"
#include "fighters/skill_contacts.h"
#include "fighters/stand.h"
#include "tests/fighters/battle_fixture.h"

namespace {

using namespace fightertest;
using Messages = std::vector<std::string>;

// Gives each test a fighter that has already started, with its two limbs at hand. Most tests pass
// contacts straight to a limb through touch(), which leaves physics out and makes the number and
// order of contacts exact.
class LimbTest : public Battle {
  protected:
    void SetUp() override {
        Battle::SetUp();
        pm = &fighter();
        head = pm->object().find("Head")->getComponent<AnimationController>();
        chest = pm->object().find("Chest")->getComponent<AnimationController>();
        // The first frame lets the components start. Sounds noted so far are then dropped, so
        // tests count their own.
        run(kStep);
        forgetPlays();
    }
    /// A contact of `limb` with a thing of that tag, as physics reports it.
    void touch(AnimationController& limb, const char* tagName, bool trigger = false) {
        // The other collider is placed far from the fighter, so physics adds no contact of its own
        // to the one handed over below.
        eng::BoxCollider2D& other = thing(tagName, {40, 40}, trigger);
        if (trigger) {
            limb.onTriggerEnter(other);
        } else {
            // Just the collider and its object are filled in; the other fields of the collision
            // keep their defaults.
            eng::Collision c;
            c.collider = &other;
            c.object = &other.object();
            limb.onCollisionEnter(c);
        }
    }
    // Returns the messages so far and empties the log, so each check sees what came after the
    // previous one.
    Messages take() {
        Messages m = messages->got;
        messages->got.clear();
        return m;
    }
    PlayerManager* pm = nullptr;
    AnimationController* head = nullptr;
    AnimationController* chest = nullptr;
};

TEST_F(LimbTest, HitsAreReportedByTagAndTheHeadDoublesItsValue) {
    struct Case {
        const char* tag;
        bool trigger;
        bool onHead;
        Messages expected;
    };
    const Case cases[] = {
        {"weaponEnemy", false, false, {"Damage:1", "sumHit"}},
        {"skillE", false, false, {"DamageBySkill:1", "sumHit"}},
        {"skillE", true, false, {"DamageBySkill:1", "sumHit"}},
        {"weaponBaseE", false, false, {"DamageBase:1", "sumHit"}},
        {"trap", true, false, {"DamageTrap:1"}},
        {"weaponEnemy", false, true, {"sumHitHead", "Damage:2", "sumHit"}},
        {"trap", true, true, {"DamageTrap:2"}},  // a hazard is no hit for scoring
        {"weaponEnemy", true, false, {}},        // a weapon's trigger is the root's business
        {"trap", false, false, {}},
        {"weapon", false, false, {}},
        {"ground", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : " contact"));
        AnimationController& limb = c.onHead ? *head : *chest;
        // All cases share the same two limbs, so the traces of the previous case are wiped: the
        // hit count, the value a head hit has doubled, the hurt flag and the loosened hinge.
        limb.LimitAttack = 0;
        limb.receiveDamage = 1;
        limb.hurt = false;
        limb.hinge->setUseLimits(true);
        touch(limb, c.tag, c.trigger);
        EXPECT_EQ(take(), c.expected);
        // A limb is hurt and limp exactly when the case expects a message, and that includes the
        // trap, which sends no sumHit.
        EXPECT_EQ(limb.hurt, !c.expected.empty());
        EXPECT_EQ(limb.hinge->useLimits(), c.expected.empty());  // a hit limb goes limp
    }
}

// The doubled value is stored in the limb, so it grows from 1 to 2 to 4 over two head hits,
// whatever kind they are. The chest keeps its own value of 1.
TEST_F(LimbTest, HeadValueDoublesAtEachHeadHit) {
    touch(*head, "weaponEnemy");
    EXPECT_FLOAT_EQ(head->receiveDamage, 2);
    touch(*head, "skillE");
    EXPECT_FLOAT_EQ(head->receiveDamage, 4);
    touch(*chest, "weaponEnemy");
    EXPECT_FLOAT_EQ(chest->receiveDamage, 1);
    EXPECT_EQ(take(), (Messages{"sumHitHead", "Damage:2", "sumHit", "sumHitHead", "DamageBySkill:4",
                                "sumHit", "Damage:1", "sumHit"}));
}

TEST_F(LimbTest, ALimbReportsTwoHitsUntilABlockedContactHasWaitedHalfASecond) {
    touch(*chest, "weaponEnemy");
    touch(*chest, "weaponEnemy");
    take();
    touch(*chest, "weaponEnemy");
    // A trap counts against the same limit as a weapon, so it is turned away as well.
    touch(*chest, "trap", true);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(chest->LimitAttack, 2);
    run(0.4f);
    touch(*chest, "weaponEnemy");
    EXPECT_TRUE(take().empty());
    // The wait began with the first blocked contact, about 0.52 s ago. The contact blocked at 0.4
    // s does not prolong it, and the count goes back to 0 for two new hits.
    run(0.12f);  // the first blocked contact's timer ran out
    EXPECT_EQ(chest->LimitAttack, 0);
    touch(*chest, "weaponEnemy");
    EXPECT_EQ(take(), (Messages{"Damage:1", "sumHit"}));
}

TEST_F(LimbTest, BareHandsSoundTwiceOnAHitOnceWhenBlockedAndNeverWithPointDontBase) {
    touch(*chest, "weaponBaseE");
    // The limb's sound before and with the hit, then the fighter's punch.
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"limb", "limb", "punch"}));
    // Setting the count to its limit blocks the hit. What is left is the sound that the limb makes
    // before it looks at the limit.
    chest->LimitAttack = 2;
    forgetPlays();
    touch(*chest, "weaponBaseE");
    EXPECT_EQ(clipsPlayed(), std::vector<std::string>{"limb"});
    take();
    // The count is reset so that the silence below comes from pointDontBase and not from the
    // limit.
    chest->LimitAttack = 0;
    chest->pointDontBase = true;
    forgetPlays();
    touch(*chest, "weaponBaseE");
    touch(*chest, "weaponBaseE", true);
    EXPECT_TRUE(clipsPlayed().empty());
    EXPECT_TRUE(take().empty());
}

TEST_F(LimbTest, HurtLastsTimeHingeBackAndTheEndOfAWeaponContactStopsThePunchSound) {
    chest->TimeHingeBack = 0.3f;
    touch(*chest, "skillE");
    // The animator gets its flag from hurt during a frame, so a frame must pass before it can be
    // read.
    run(kStep);
    EXPECT_TRUE(chest->anim->getBool("hurt"));
    run(0.3f);
    EXPECT_FALSE(chest->hurt);
    EXPECT_TRUE(chest->hinge->useLimits());
    // Here too the animator follows one frame after hurt has been cleared.
    run(kStep);
    EXPECT_FALSE(chest->anim->getBool("hurt"));

    touch(*chest, "weaponEnemy");
    take();
    eng::BoxCollider2D& weapon = thing("weaponEnemy", {40, 40});
    eng::Collision end;
    end.collider = &weapon;
    end.object = &weapon.object();
    // No time has passed since the hit, so the limb recovers because the contact ended and not
    // because its timer ran out.
    chest->onCollisionExit(end);
    EXPECT_FALSE(chest->hurt);
    EXPECT_TRUE(chest->hinge->useLimits());
    EXPECT_EQ(take(), Messages{"offAudio"});
}

// This test takes the whole way through the physics engine, which touch() skips.
TEST_F(LimbTest, AWeaponStrikingALimbInPhysicsReachesTheFighter) {
    auto& weapon = scene.createObject("Axe");
    weapon.setTag("weaponEnemy");
    weapon.transform().setPosition({3, 5, 0});
    weapon.addComponent<eng::Rigidbody2D>().setGravityScale(0);
    weapon.addComponent<eng::BoxCollider2D>();
    run(kStep);
    // At 40 units per second the 3 units to the chest are covered in less than 0.1 s, well inside
    // the 0.2 s that follow.
    weapon.getComponent<eng::Rigidbody2D>()->setVelocity({-40, 0});
    run(0.2f);
    const Messages got = take();
    // One strike may cause several contacts and messages, so the test looks for the damage report
    // among them instead of comparing the whole list.
    EXPECT_NE(std::find(got.begin(), got.end(), "Damage:1"), got.end());
}

TEST_F(LimbTest, HingeControlHoldsTheLimitsEveryFrame) {
    auto& hold = chest->object().addComponent<HingeControl>();
    // Each limit is the sum of its pair: -30 + 5 = -25 for the lower angle and 40 - 10 = 30 for
    // the upper.
    hold.newhingeMin = -30, hold.controllMin = 5;
    hold.newhingeMax = 40, hold.controllMax = -10;
    run(kStep);
    touch(*chest, "weaponEnemy");
    EXPECT_FALSE(chest->hinge->useLimits());
    run(kStep);  // limp for at most one frame
    EXPECT_TRUE(chest->hinge->useLimits());
    EXPECT_FLOAT_EQ(chest->hinge->lowerAngle(), -25);
    EXPECT_FLOAT_EQ(chest->hinge->upperAngle(), 30);
}

// The result is the start plus a part of the shorter turn and is not wrapped: from 350 to 10 the
// turn is +20, so half-way is 360, not 0. A t of 2 counts as 1, and from 720 to 0 there is nothing
// to turn.
TEST(LerpAngle, TakesTheShorterWayRound) {
    struct Case {
        float from, to, t, expected;
    };
    const Case cases[] = {
        {0, 90, 0.5f, 45},       {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},
        {-170, 170, 0.5f, -180}, {0, 90, 2, 90},       {720, 0, 0.5f, 720},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(lerpAngle(c.from, c.to, c.t), c.expected);
}

TEST_F(LimbTest, StandTurnsItsMusclesTowardTheRestAngle) {
    auto& free = scene.createObject("Free");
    // The body is no part of the doll and lies 20 units away, so no joint or collision disturbs
    // its turn from 0 to 90 degrees.
    free.transform().setPosition({-20, 0, 0});
    auto& body = free.addComponent<eng::Rigidbody2D>();
    free.addComponent<eng::BoxCollider2D>();
    auto& muscles = pm->object().addComponent<Stand>();
    Muscle m;
    m.rigi = &body;
    m.restRotate = 90;
    m.force = 5;
    muscles.Muscles.push_back(m);
    muscles.Muscles.push_back(Muscle{});  // an empty muscle is skipped
    run(2.0f);
    EXPECT_NEAR(body.rotation(), 90, 5);
}

TEST_F(LimbTest, RemoveCollisionLetsTheFightersOwnCollidersPassThrough) {
    auto& other = fighter({20, 0});
    other.object().addComponent<RemoveCollision>();
    run(kStep);
    auto colliders = other.object().getComponentsInChildren<eng::Collider>();
    // The three are the root's circle and the boxes of head and chest. The loops check each pair
    // in both orders, and each collider against itself.
    ASSERT_EQ(colliders.size(), 3u);
    for (auto* a : colliders)
        for (auto* b : colliders) EXPECT_TRUE(world->isIgnoringCollision(*a, *b));
    // The chest belongs to the first fighter, and collisions between two fighters must remain on.
    EXPECT_FALSE(world->isIgnoringCollision(*colliders[0], *chest->getComponent<eng::Collider>()));
}

TEST_F(LimbTest, SkillHelpersKeepToTheirSide) {
    // Far from everything else, so that only the contacts handed over here count.
    auto skill = [&](const char* tagName) -> eng::Object& {
        auto& o = scene.createObject("Skill");
        // The sixth letter of the tag picks the side: "skillP" goes to x = 60 and "skillE" to x =
        // -60, so the two skills cannot touch each other.
        o.transform().setPosition({tagName[5] == 'P' ? 60.0f : -60.0f, 60, 0});
        o.setTag(tagName);
        o.addComponent<eng::BoxCollider2D>().setIsTrigger(true);
        o.addComponent<GetParent>();
        o.addComponent<checkDontDame>();
        return o;
    };
    eng::log::LogCapture log;
    eng::Object& own = skill("skillP");
    eng::BoxCollider2D& weapon = thing("weapon", {40, 40});
    // The contact is offered to each component in turn, as physics would do, and those that do not
    // handle it ignore it.
    for (auto& c : own.components()) c->onTriggerEnter(weapon);
    // A player's skill meeting a "weapon" becomes its child and logs "yes" once. Its collider is
    // still on 0.2 s later.
    EXPECT_EQ(own.parent(), &weapon.object());
    EXPECT_EQ(log.count("yes"), 1);
    run(0.2f);
    EXPECT_TRUE(own.getComponent<eng::Collider>()->enabled());

    eng::Object& strike = skill("skillE");
    for (auto& c : strike.components()) c->onTriggerEnter(*chest->getComponent<eng::Collider>());
    // The enemy's skill meets a limb tagged "player". It is not attached to it; instead its
    // collider goes off after a short delay, somewhere between 0.06 s and 0.12 s.
    EXPECT_EQ(strike.parent(), nullptr);
    run(0.06f);
    EXPECT_TRUE(strike.getComponent<eng::Collider>()->enabled());
    run(0.06f);
    EXPECT_FALSE(strike.getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(log.count("yes"), 1);
}

}  // namespace
