// The player fighter: trigger hits and knock-back, hit feedback, spells, and death.
#include "engine/platform/log.h"
#include "fighters/camera_shake_controller.h"
#include "fighters/controller_hp_bar.h"
#include "progression/setting_controller_ui.h"
#include "tests/fighters/battle_fixture.h"

namespace {

using namespace fightertest;

// The referee's damage values for weapon, skill and bare hands all differ, so the hit points lost
// show which of them was used.
class PlayerManagerTest : public Battle {
  protected:
    void SetUp() override {
        Battle::SetUp();
        referee->trueDamageEnemy = 7;
        referee->trueDamageSkillEnemy = 9;
        referee->damageBase = 5;
        referee->trueKnockBEnemy = 2;
        referee->KnockBase = 1.5f;
    }
};

// Each contact goes through the physics engine: a trigger is placed over the root, and one frame
// later hit points, velocity and sound are compared.
TEST_F(PlayerManagerTest, TriggerContactsTakeHitPointsAndPushAwayFromTheOtherSide) {
    struct Case {
        const char* tag;
        float hpLost;
        // For "weaponEnemy" this is 2 x 25 x 100 x 0.02 = 100, for "weaponBaseE" 1.5 x 33 x 2 =
        // 99, and for "trap" 2.5 x 25 x 2 = 125.
        float speed;  // k x scale x 100 x 0.02
        bool sound;
    };
    const Case cases[] = {
        {"weaponEnemy", 7, 2 * 25 * 2, true},
        {"skillE", 9, 2 * 25 * 2, true},
        {"weaponBaseE", 5, 1.5f * 33 * 2, true},
        {"trap", 5, 2.5f * 25 * 2, true},
        {"weapon", 0, 0, false},
        {"ground", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PlayerManager& pm = fighter({0, 0}, false);
        run(kStep);  // start, then the referee's values are copied
        forgetPlays();
        // The thing lies below-left of the root: the push points up-right, (0.6, 0.8).
        auto& other = thing(c.tag, {-0.6f, -0.8f});
        run(kStep);
        EXPECT_FLOAT_EQ(pm.HP, 100 - c.hpLost);
        const eng::Vec2 v = pm.rb2d->velocity();
        // The direction (0.6, 0.8) has length 1, so each component is simply its share of the
        // expected speed.
        EXPECT_NEAR(v.x, 0.6f * c.speed, 1e-3f);
        EXPECT_NEAR(v.y, 0.8f * c.speed, 1e-3f);
        EXPECT_EQ(clipsPlayed(),
                  c.sound ? std::vector<std::string>{"punch2"} : std::vector<std::string>{});
        // Fighter and thing are both removed, and a frame is run, so that the next case does not
        // meet them at the same spot.
        scene.destroy(pm.object());
        scene.destroy(other.object());
        run(kStep);
    }
}

TEST_F(PlayerManagerTest, ProtectionTakesNoHitPointsButStillPushes) {
    PlayerManager& pm = fighter({0, 0}, false);
    pm.timeProtect = 0.5f;
    run(kStep);
    // Protect() comes after the first frame, when the fighter has started, and gets a frame of its
    // own before the blow arrives.
    pm.Protect();
    run(kStep);
    thing("weaponEnemy", {-0.6f, -0.8f});
    run(kStep);
    EXPECT_FLOAT_EQ(pm.HP, 100);
    // The push is the same 100 as without protection, of which 0.8 points upwards.
    EXPECT_NEAR(pm.rb2d->velocity().y, 0.8f * 100, 1e-3f);  // the last knock-back factor
    // With the two frames before it, this passes the 0.5 s of protection. The length is then back
    // at 0.5 for the next use, and the damage to be taken is again the referee's 7.
    run(0.5f);
    EXPECT_FALSE(pm.protect);
    EXPECT_FLOAT_EQ(pm.timeProtect, 0.5f);
    EXPECT_FLOAT_EQ(pm.trueReceiveDamage, 7);
}

TEST_F(PlayerManagerTest, HitMessagesGiveTheirOwnFeedback) {
    auto& shakeObject = scene.createObject("Shake");
    auto& shake = shakeObject.addComponent<CameraShakeController>();
    auto& barObject = scene.createObject("Bar");
    auto& bar = barObject.addComponent<eng::Slider>();
    bar.maxValue = 100;
    // The fighter is given the slider alone, yet the trailing bar on the same object must hear of
    // the hit.
    auto& trail = barObject.addComponent<ControllerHPBar>();
    struct Case {
        const char* message;
        const char* sound;
        bool shakes, vibrates;
    };
    const Case cases[] = {
        {"Damage", "punch", true, true},
        {"DamageBySkill", "punch", true, true},
        {"DamageBase", "punch", false, true},
        {"DamageTrap", "hurt2", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PlayerManager& pm = fighter({0, 0}, false);
        pm.shake = &shake;
        pm.slider = &bar;
        // No settings object is attached in this test, so the flag keeps the value set here.
        pm.Activevibration = true;
        run(kStep);
        forgetPlays();
        // The shake and the trailing bar are shared by all cases, so their timers go back to 0
        // before each message.
        shake.ShakeElapsedTime = 0;
        trail.damagedHealthShrinkTimer = 0;
        // The record is set to true first, so that clearing it can be seen.
        referee->trueDeath = true;
        // The capture starts after the first frame, so it holds what the message itself logs.
        eng::log::LogCapture log;
        pm.object().sendMessage(c.message, 1.0f);
        EXPECT_EQ(clipsPlayed(), std::vector<std::string>{c.sound});
        EXPECT_EQ(shake.ShakeElapsedTime > 0, c.shakes);
        EXPECT_EQ(log.contains("Vibrate"), c.vibrates);
        // A value of 1 means that the trailing bar has just begun its one-second wait.
        EXPECT_FLOAT_EQ(trail.damagedHealthShrinkTimer, 1);
        EXPECT_FALSE(referee->trueDeath);  // a hit the player survives clears the death record
        scene.destroy(pm.object());
        run(kStep);
    }
}

TEST_F(PlayerManagerTest, AHitVibratesOnlyWhenTheSettingsSaySo) {
    // Inactive: the settings file is not read, the flag is as set here.
    eng::Object& settings = scene.createObject("Settings");
    settings.setActive(false);
    auto& record = settings.addComponent<SettingControllerUI>();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        record.Vibration = on;
        PlayerManager& pm = fighter({0, 0}, false);
        pm.setting = &record;
        // The fighter starts with the opposite value, so the check after the frame passes only if
        // the setting was really copied.
        pm.Activevibration = !on;
        run(kStep);
        EXPECT_EQ(pm.Activevibration, on) << "copied from the settings each frame";
        eng::log::LogCapture log;
        pm.object().sendMessage("Damage", 1.0f);
        EXPECT_EQ(log.contains("Vibrate"), on);
        scene.destroy(pm.object());
        run(kStep);
    }
}

TEST_F(PlayerManagerTest, HealIsCappedAndWorksOnlyWhileAlive) {
    PlayerManager& pm = fighter({0, 0}, false);
    Quest uses;
    pm.quest = &uses;
    pm.maxHP = 100;
    run(kStep);
    // This is computed at the start from the starting 100 hit points, which is why a frame has to
    // run before the first heal.
    EXPECT_FLOAT_EQ(pm.spellHP, 20);  // a fifth of the starting hit points
    pm.HP = 50;
    pm.HealSpell();
    EXPECT_FLOAT_EQ(pm.HP, 70);
    pm.HP = 95;
    // Adding 20 to 95 would give 115, so the result is cut to maxHP.
    pm.HealSpell();
    EXPECT_FLOAT_EQ(pm.HP, 100);
    pm.HP = 0;
    // With no hit points left, both spells must be refused: nothing is healed and the push flag
    // stays down.
    pm.HealSpell();
    pm.Block();
    EXPECT_FLOAT_EQ(pm.HP, 0);
    EXPECT_FALSE(referee->knockBack);
    // The two heals that worked were counted for the quest; the refused one was not.
    EXPECT_EQ(uses.number, 2);
}

TEST_F(PlayerManagerTest, FreezeAlwaysLogsAndBlockRaisesThePushFlag) {
    PlayerManager& pm = fighter({0, 0}, false);
    run(kStep);
    eng::log::LogCapture log;
    pm.Freeze();
    EXPECT_TRUE(log.contains("nothing happen"));
    pm.Block();
    EXPECT_TRUE(referee->knockBack);
    // Block() came after Freeze(), so its sound is the last in the list.
    EXPECT_EQ(clipsPlayed().back(), "power");
}

TEST_F(PlayerManagerTest, PostsItsValuesToTheRefereeEveryFrame) {
    PlayerManager& pm = fighter({2, 3}, false);
    pm.trueDamage = 12, pm.trueDamageSkill = 30, pm.forceKB = 4, pm.timeCDWeapon = 1.5f;
    // The values are set before this frame and must arrive at the referee within it, along with
    // the root's position.
    run(kStep);
    EXPECT_FLOAT_EQ(referee->trueDamagePlayer, 12);
    EXPECT_FLOAT_EQ(referee->trueDamageSkillPlayer, 30);
    EXPECT_FLOAT_EQ(referee->trueKnockBPlayer, 4);
    EXPECT_FLOAT_EQ(referee->timeP1, 1.5f);
    EXPECT_NEAR(referee->local.x, 2, 1e-4f);
    EXPECT_NEAR(referee->local.y, 3, 1e-4f);
}

TEST_F(PlayerManagerTest, DeathTakesTheRagDollApartAndRemovesItLater) {
    PlayerManager& pm = fighter();
    // Both times count from death: the loss is declared at 0.5 s and the object is removed at 5 s.
    // The checks below fall at about 0.2, 0.5, 2.5, 4.5 and 5.1 s.
    pm.timeTrueDeath = 5;
    referee->timeDelayLose = 0.5f;
    eng::Object& head = *pm.object().find("Head");
    auto* headLimb = head.getComponent<AnimationController>();
    // The limb gets a destination so that the test can see death clear it.
    headLimb->destination = &scene.createObject("Point");
    // The Ref turns empty when the root is destroyed, so the end of the test can check the removal
    // safely.
    eng::Ref<eng::Object> root(pm.object());
    run(kStep);

    pm.HP = -3;  // taken below zero by a trigger contact
    pm.object().sendMessage("Damage", 1.0f);
    for (auto& j : pm.hinge) {
        ASSERT_TRUE(j);
        EXPECT_FALSE(j->enabled());
        // Besides being switched off, each joint is left with a breaking limit of 1 for force and
        // for torque.
        EXPECT_FLOAT_EQ(j->breakForce(), 1);
        EXPECT_FLOAT_EQ(j->breakTorque(), 1);
    }
    for (auto& a : pm.anim) EXPECT_FALSE(a->enabled());
    for (auto& b : pm.body) EXPECT_FALSE(b);
    EXPECT_FALSE(headLimb->destination);
    pm.object().sendMessage("Damage", 1.0f);  // later hits change nothing more

    // Held where it died.
    pm.rb2d->setVelocity({5, 0});
    run(0.2f);
    // At 5 units per second a free body would move a whole unit in 0.2 s. The tolerance of 0.15
    // leaves room for little more than one frame's 0.1.
    EXPECT_NEAR(pm.transform().position().x, 0, 0.15f);
    EXPECT_FALSE(pm.trueDeath);  // not before the referee's lose delay
    EXPECT_FALSE(referee->trueDeath);

    run(0.3f);
    EXPECT_TRUE(pm.trueDeath);
    EXPECT_TRUE(referee->trueDeath);
    EXPECT_FLOAT_EQ(head.getComponent<eng::SpriteRenderer>()->color.a, 1);
    run(2.0f);  // 2.5 s after death: half-way through the 3 s fade
    // Half of a 3 s fade at 2.5 s means that it starts 1 s after death and ends at 4 s. Alpha was
    // therefore still 1 at 0.5 s and is 0 at 4.5 s.
    EXPECT_NEAR(head.getComponent<eng::SpriteRenderer>()->color.a, 0.5f, 0.02f);
    run(2.0f);
    EXPECT_FLOAT_EQ(head.getComponent<eng::SpriteRenderer>()->color.a, 0);
    // The faded fighter still exists at 4.5 s, since removal waits for timeTrueDeath and not for
    // the fade.
    EXPECT_TRUE(root);
    run(0.6f);
    EXPECT_FALSE(root);
}

TEST_F(PlayerManagerTest, ABlowOnTheRootAloneBelowZeroStillEndsInDeath) {
    // The root's trigger takes the hit points; a blow that no limb reports sends no damage
    // message. The fighter must not stand below zero for ever, holding its battle open.
    PlayerManager& pm = fighter();  // limbs far above the root, out of the blow's reach
    referee->timeDelayLose = 0.5f;
    eng::Ref<eng::Object> root(pm.object());
    run(kStep);
    pm.HP = 5;
    thing("weaponEnemy", {0.2f, 0});  // 7 hit points: the root alone is struck
    run(kStep);
    // The blow takes 7 of 5 hit points, which leaves -2. ASSERT stops the test here, since without
    // this the rest would show nothing.
    ASSERT_LT(pm.HP, 0);
    // No message was sent, so the fighter has to notice its state by itself in the next frame.
    run(kStep);
    // A joint may be switched off or already gone, and both count as taken apart.
    for (auto& j : pm.hinge) EXPECT_FALSE(j && j->enabled()) << "taken apart";
    run(0.5f);
    EXPECT_TRUE(pm.trueDeath);
    EXPECT_TRUE(referee->trueDeath);
    // Half a second has already passed since death, so waiting the full timeTrueDeath again goes
    // safely beyond the removal.
    run(pm.timeTrueDeath);
    EXPECT_FALSE(root);
}

// This is the counterpart of the hit that a living player survives. Exactly 0 hit points count as
// dead, so the message must not clear the referee's record.
TEST_F(PlayerManagerTest, HitsOnADeadPlayerLeaveTheDeathRecord) {
    PlayerManager& pm = fighter({0, 0}, false);
    run(kStep);
    pm.HP = 0;
    referee->trueDeath = true;
    pm.object().sendMessage("DamageBase", 1.0f);
    EXPECT_TRUE(referee->trueDeath);
}

}  // namespace
