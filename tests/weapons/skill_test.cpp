// Weapon skills: use counts and cooldown, the side given to what a use creates, both
// parts of a use counting, and the general-purpose skill projectile.
#include "engine/physics/rigidbody.h"
#include "weapon_fixture.h"
#include "weapons/skill_bullet_on_gun.h"

namespace weapon_test {
namespace {

// Fires skills by direct calls and counts the objects they create, then tests the projectile on
// its own. A use adds to the weapon's count, and reaching three clears the count and starts the
// cooldown. Frames are run only to let timers pass or removals take effect. Both halves follow the
// side tags: a skill marks what it creates, and a projectile uses its mark to decide what it
// explodes on and what its blast carries.
class WeaponSkill : public WeaponFixture {
  protected:
    int liveShots() {
        int n = 0;
        scene.forEachObject([&](eng::Object& o) {
            // A destroyed object can stay in the scene until the frame is processed, so those
            // already marked are left out.
            if (o.name() == "Shot" && !o.destroyRequested()) ++n;
        });
        return n;
    }
};

TEST_F(WeaponSkill, ThreeUsesThenACooldownDuringWhichPressesDoNothing) {
    buildPlayer();
    WeaponController& w = weaponIn(hand);
    frames(1);
    ASSERT_TRUE(w.acceptToFire) << "ready after its first frame";
    // Calls one to three each create a shot. The third brings the count to 3, which resets it to 0
    // and clears acceptToFire, so calls four and five do nothing.
    for (int i = 0; i < 5; ++i) w.Skill();
    EXPECT_EQ(liveShots(), 3);
    EXPECT_EQ(w.test, 0);
    EXPECT_FALSE(w.acceptToFire);
    EXPECT_FLOAT_EQ(w.timeToFire, 2);

    frames(110);  // about 1.8 s: still cooling
    w.Skill();
    EXPECT_EQ(liveShots(), 3);
    // 110 + 12 = 122 frames, a little over the 2 s cooldown.
    frames(12);
    EXPECT_TRUE(w.acceptToFire);
    w.Skill();
    EXPECT_EQ(liveShots(), 4);
    EXPECT_EQ(w.test, 1) << "the end of the cooldown does not reset the count";
}

TEST_F(WeaponSkill, WhatAUseCreatesCarriesTheHoldersSide) {
    buildPlayer();
    buildEnemy();
    WeaponController& mine = weaponIn(hand);
    WeaponController& theirs = weaponIn(enemyHand, {10, 5});
    frames(1);
    mine.Skill();
    EXPECT_EQ(scene.findWithTag("skillP")->name(), "Shot");
    EXPECT_FALSE(enemyManager->CheckAttackFromEnemy);

    theirs.Skill();
    EXPECT_EQ(scene.findWithTag("skillE")->name(), "Shot");
    // The enemy's values reach the referee while its skill is out, for 0.1 s.
    EXPECT_TRUE(enemyManager->CheckAttackFromEnemy);
    // Four frames are about 0.07 s, still within the 0.1 s; eight are about 0.13 s, past it.
    frames(4);
    EXPECT_TRUE(enemyManager->CheckAttackFromEnemy);
    frames(4);
    EXPECT_FALSE(enemyManager->CheckAttackFromEnemy);
}

TEST_F(WeaponSkill, BothPartsOfAUseCountAndTheSecondIsSkippedOnceTheCooldownStarts) {
    buildPlayer();
    WeaponController& w = weaponIn(hand);
    w.skillOther = true;
    // Uses an object the weapon already has as the second part, so its new tag shows that this
    // part ran.
    w.impactEffect = w.weapon2;
    frames(1);
    w.Skill();
    EXPECT_EQ(liveShots(), 1);
    EXPECT_EQ(w.test, 2);
    EXPECT_EQ(w.impactEffect->tag(), "skillP");
    EXPECT_TRUE(w.acceptToFire);
    w.Skill();  // the spawned part reaches 3 and starts the cooldown
    EXPECT_EQ(liveShots(), 2);
    // The spawned part takes the count from 2 to 3 and resets it. Had the second part still run,
    // the count would be 1.
    EXPECT_EQ(w.test, 0);
    EXPECT_FALSE(w.acceptToFire);
}

TEST_F(WeaponSkill, UseFlashesTheExtraEffectForItsTime) {
    buildPlayer();
    WeaponController& w = weaponIn(hand);
    w.timeActivelEffect = 0.5f;
    frames(1);
    w.Skill();
    EXPECT_TRUE(w.otherEffect->activeSelf());
    // 25 frames are about 0.42 s, inside the 0.5 s; 33 are about 0.55 s, past it.
    frames(25);
    EXPECT_TRUE(w.otherEffect->activeSelf());
    frames(8);
    EXPECT_FALSE(w.otherEffect->activeSelf());
}

TEST_F(WeaponSkill, WithoutAFirePointPressesDoNothing) {
    buildPlayer();
    WeaponController& w = weaponIn(hand);
    // Cleared before the first frame, so the weapon never has a fire point. The press must neither
    // create a shot nor count as a use.
    w.FirePoint = nullptr;
    frames(1);
    w.Skill();
    EXPECT_EQ(liveShots(), 0);
    EXPECT_EQ(w.test, 0);
}

class SkillProjectile : public WeaponFixture {
  protected:
    SkillBulletOnGun& shot(const char* tag) {
        eng::Object& o = scene.createObject("Bullet");
        o.setTag(tag);
        o.transform().setPosition({0, 20, 0});
        auto& body = o.addComponent<eng::Rigidbody2D>();
        // Without gravity the velocity comes from the projectile alone, which the flight test
        // compares exactly.
        body.setGravityScale(0);
        o.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.1f});
        auto& b = o.addComponent<SkillBulletOnGun>();
        // The blast is named "Shot" and the projectile "Bullet", so a search by name finds only
        // the blast.
        b.prefab = library.find("test/shot");
        return b;
    }
};

TEST_F(SkillProjectile, ExplodesOnTheOtherSideOnlyAndGivesTheBlastItsSide) {
    struct Case {
        const char* own;
        const char* other;
        bool explodes;
    };
    // A projectile ignores its own side's fighter, weapon and skills. The ground belongs to
    // neither side and sets it off.
    const Case cases[] = {
        {"skillP", "player", false},      {"skillP", "weapon", false}, {"skillP", "skillP", false},
        {"skillP", "enemy", true},        {"skillP", "ground", true},  {"skillE", "enemy", false},
        {"skillE", "weaponEnemy", false}, {"skillE", "player", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " meets " + c.other);
        eng::Ref<SkillBulletOnGun> b = &shot(c.own);
        frames(1);
        log.clear();
        b->onCollisionEnter(contactWith(thing(c.other)));
        frames(1);
        EXPECT_EQ(!b, c.explodes);
        // "yes" is logged for ignored contacts, so it must be absent when the projectile explodes.
        EXPECT_EQ(log.contains("yes"), !c.explodes);
        eng::Object* blast = nullptr;
        scene.forEachObject([&](eng::Object& o) {
            if (o.name() == "Shot" && !o.destroyRequested()) blast = &o;
        });
        ASSERT_EQ(blast != nullptr, c.explodes);
        if (blast) {
            EXPECT_EQ(blast->tag(), c.own);
            scene.destroy(*blast);
        }
        // A projectile that did not explode would otherwise still be in the scene for the next
        // case.
        if (b) scene.destroy(b->object());
        frames(1);
    }
}

TEST_F(SkillProjectile, FliesAlongItsRightAxisAndEndsTwoSecondsAfterItsFirstFrame) {
    eng::Ref<SkillBulletOnGun> b = &shot("skillP");
    // Turned by 90 degrees, its right axis points up, so all the speed is in y: 200 / 60 * 5,
    // about 16.7.
    b->object().transform().setAngle(90);
    frames(1);
    const eng::Vec2 v = b->rigi->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.y, 200 * kFrame * 5, 1e-3);
    // Two seconds are about 120 frames after the first. It is alive after 118 and gone after 121.
    frames(118);
    EXPECT_TRUE(b);
    frames(3);
    EXPECT_FALSE(b);
}

}  // namespace
}  // namespace weapon_test
