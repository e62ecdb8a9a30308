// Weapons into the human fighters' hands: the weapon chosen at battle start, attachment
// by slot, the two-step pick-up, the buttons, level drops and the catalogue holder's
// operations.
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "weapon_fixture.h"
#include "weapons/drop_weapon_controller.h"
#include "weapons/set_skill_controller.h"

namespace weapon_test {
namespace {

// Runs pickers through their whole cycle of choosing, creating, throwing and picking up, with
// trigger reports and button presses called by hand. A record's checkUse flag has to be set before
// the picker's first frame, because that frame makes the choice and builds the weapon. Removal
// shows only after a further frame, so the tests step the scene between a throw or destroy and the
// check of what is gone. The last tests cover the timed level drops and the catalogue holder,
// which passes records to the same picker.
class Picking : public WeaponFixture {
  protected:
    // Appends to the list, so the front entry stays the front. Callers compare record pointers
    // taken before this call, so adding a record must not move the earlier ones.
    Weapon* addListed(const char* id) {
        Weapon* w = addRecord(id, "test/blade");
        weaponManager->weaponItem.push_back(w);
        return w;
    }

    /// A weapon lying in the level, its id set as if it were that record's.
    WeaponController& lyingWeapon(const char* id) {
        // A null parent makes the weapon free, with no fighter among its ancestors. The id is
        // written after the first frame, so it is the value a later area report reads.
        WeaponController& w = weaponIn(nullptr, {40, 40});
        w.object().setTag("unweapon");
        frames(1);
        w.id = id;
        return w;
    }
};

TEST_F(Picking, BattleStartEquipsTheStoreChoiceOrTheDefault) {
    Weapon* first = weaponManager->weaponItem.front();
    // Player 1 falls back to the record with id "01" wherever it is listed, while player 2 falls
    // back to the front of the list. Adding "01" at the back keeps the two defaults apart.
    Weapon* standard = addListed("01");
    struct Case {
        const char* name;
        bool player2;
        // Records to flag before the picker starts. The flags hold no order, so "last" means last
        // in the catalogue's list, not last in this vector.
        std::vector<Weapon*> equipped;
        Weapon* expected;
    };
    const Case cases[] = {
        {"player 1, none equipped", false, {}, standard},
        {"player 2, none equipped", true, {}, first},
        {"player 1, the last equipped wins", false, {first, twoHanded}, twoHanded},
        {"player 2, the last equipped wins", true, {first, twoHanded}, twoHanded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records outlive each case, so flags left from the previous one would change the
        // choice.
        for (Weapon& w : records) w.checkUse = false;
        for (Weapon* w : c.equipped) w->checkUse = true;
        buildPlayer();
        WeaponPicker* picker = nullptr;
        if (c.player2) {
            auto& p2 = player->addComponent<PickWeaponP2>();
            p2.weaponManager = weaponManager;
            p2.hand = hand;
            picker = &p2;
        } else {
            picker = &addPicker();
        }
        frames(1);
        EXPECT_EQ(picker->weapon, c.expected);
        ASSERT_TRUE(picker->weaponController);
        EXPECT_EQ(picker->weaponController->object().parent(), hand);
        // The weapon hangs under the hand, so it goes with the fighter and the next case starts
        // with neither.
        scene.destroy(*player);
        frames(1);
    }
}

TEST_F(Picking, TheRecordSlotChoosesTheParentAndAnUnknownSlotLeavesItInTheWorld) {
    enum class Point { Head, Hand, Leg, None };
    struct Case {
        EquipmentSlot slot;
        Point parent;
    };
    const Case cases[] = {
        {EquipmentSlot::Head, Point::Head},
        {EquipmentSlot::Hands, Point::Hand},
        {EquipmentSlot::Legs, Point::Leg},
        {static_cast<EquipmentSlot>(7), Point::None},
    };
    blade->checkUse = true;
    blade->position = {0.3f, -0.2f, 0};
    blade->rotation = {0, 0, 90};
    blade->Scale = {0.8f, 0.8f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.slot));
        blade->equipSlots = c.slot;
        buildPlayer();
        PickWeapon& picker = addPicker();
        frames(1);
        // Indexed by Point, so the order must match the enum: Head is 0, Hand 1, Leg 2, and None
        // is 3, which gives the null parent.
        eng::Object* const points[] = {head, hand, leg, nullptr};
        eng::Object* expectedParent = points[static_cast<int>(c.parent)];
        // Searched in the scene and not read from the picker, because with slot 7 the picker holds
        // no reference to what it made.
        WeaponController* made = scene.findObjectOfType<WeaponController>();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->object().parent(), expectedParent);
        // The record's placement is applied as local values. Without a parent, local and world are
        // the same, which is why the unknown slot ends at blade->position in the world.
        EXPECT_EQ(made->transform().localPosition(), blade->position);
        EXPECT_EQ(made->transform().localEulerAngles(), blade->rotation);
        EXPECT_FLOAT_EQ(made->transform().localScale().x, 0.8f);
        EXPECT_FLOAT_EQ(made->DamageWeapon, 12);
        EXPECT_FLOAT_EQ(made->DamageSkill, 30);
        if (expectedParent) {
            EXPECT_EQ(picker.weaponController.get(), made);
            EXPECT_EQ(made->object().tag(), "weapon");
            EXPECT_EQ(made->object().layer(), 8);
        } else {
            // Not among the fighter's descendants: the hand counts as empty.
            EXPECT_FALSE(picker.weaponController);
            EXPECT_EQ(made->transform().position(), blade->position);
        }
        // Destroyed on its own because in the unknown slot case it is not under the player and
        // would be found by the next case's search.
        scene.destroy(made->object());
        scene.destroy(*player);
        frames(1);
    }
}

TEST_F(Picking, TwoHandedWeaponPutsItsPieceInTheRightHandOnTheSameSide) {
    twoHanded->checkUse = true;
    buildEnemy();
    eng::Object& right = part("LowerArm_R", enemy, "enemy", {9.5f, 5});
    auto& p2 = enemy->addComponent<PickWeaponP2>();
    p2.weaponManager = weaponManager;
    p2.hand = enemyHand;
    // The second hand has to be set before the first frame, since the piece is created together
    // with the weapon.
    p2.handRight = &right;
    frames(1);
    ASSERT_TRUE(p2.weaponController);
    CloneWeaponController* piece = p2.weaponController->rightHands.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->object().parent(), &right);
    // The piece takes position2, the record's second offset, while tag and layer follow the enemy
    // side just as the main weapon's tag does.
    EXPECT_EQ(piece->transform().localPosition(), twoHanded->position2);
    EXPECT_EQ(piece->object().tag(), "weaponEnemy");
    EXPECT_EQ(piece->object().layer(), 10);
    EXPECT_EQ(piece->getComponent<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Kinematic);
    EXPECT_EQ(p2.weaponController->object().tag(), "weaponEnemy");
}

TEST_F(Picking, PickUpCreatesInTheHandAndTheNextReportRemovesTheLyingWeapon) {
    blade->checkUse = true;
    Quest pickups;
    buildPlayer();
    PickWeapon& picker = addPicker();
    picker.quest = &pickups;
    eng::Text& caption = scene.createObject("Caption").addComponent<eng::Text>();
    picker.text = &caption;
    frames(1);
    // A Ref turns false once its object is destroyed, which is how the checks below see whether
    // the lying weapon is gone.
    eng::Ref<eng::Object> lying = &lyingWeapon("15").object();
    eng::Collider& area = *lying->getComponent<eng::Collider>();

    // One press of the throw/pick button: the throw, then a pick-up that the still
    // present weapon refuses.
    picker.setThrow();
    picker.pickUpWeapon();
    EXPECT_EQ(caption.text, "Pick");
    EXPECT_TRUE(log.contains("don't see any weapon close!"));
    frames(1);
    EXPECT_FALSE(picker.weaponController);

    // The report only notes the weapon: it sets checkWeapon and copies the id. Id "15" then leads
    // pickUpWeapon to the twoHanded record.
    picker.onTriggerStay(area);
    EXPECT_TRUE(picker.checkWeapon);
    EXPECT_EQ(picker.idItem, "15");
    picker.pickUpWeapon();
    EXPECT_EQ(picker.weapon, twoHanded);
    EXPECT_EQ(caption.text, "Throw");
    ASSERT_TRUE(picker.weaponController);
    EXPECT_TRUE(picker.weaponController->object().isChildOf(*player));
    EXPECT_TRUE(picker.weaponController->rightHands);
    // One, although pickUpWeapon has been called twice: the refused call does not count on the
    // quest.
    EXPECT_EQ(pickups.number, 1);
    frames(1);
    EXPECT_TRUE(lying) << "the lying weapon stays until the area reports again";

    // This second report does the removal and clears destroyweapon, so one pick-up removes one
    // lying weapon.
    picker.onTriggerStay(area);
    frames(1);
    EXPECT_FALSE(lying);
    EXPECT_FALSE(picker.destroyweapon);
    EXPECT_EQ(picker.throws, 1);
    EXPECT_EQ(picker.pickUps, 1);
}

TEST_F(Picking, PickIsRefusedOutsideTheAreaAndWithAnEmptyHandThrowOnlyLogs) {
    blade->checkUse = true;
    buildPlayer();
    PickWeapon& picker = addPicker();
    frames(1);
    picker.setThrow();
    frames(1);
    ASSERT_FALSE(picker.weaponController);

    // Drops the messages of the first, successful throw, so the count of 2 is one from setThrow
    // and one from setSkill.
    log.clear();
    picker.setThrow();
    picker.setSkill();
    EXPECT_EQ(log.count("don't have weapon"), 2);
    eng::Ref<eng::Object> lying = &lyingWeapon("07").object();
    picker.onTriggerStay(*lying->getComponent<eng::Collider>());
    // The exit must withdraw what the stay report noted, otherwise the pick-up would still create
    // a weapon.
    picker.onTriggerExit(*lying->getComponent<eng::Collider>());
    picker.pickUpWeapon();
    EXPECT_FALSE(picker.weaponController) << "the weapon left the area";
}

TEST_F(Picking, ButtonsRunThrowThenPickAndOutliveTheirFighter) {
    blade->checkUse = true;
    eng::Object& hud = scene.createObject("HUD");
    auto& joy = hud.addComponent<SetSkillController>();
    joy.skill = &scene.createObject("Skill", &hud).addComponent<eng::Button>();
    joy.thowAndPick = &scene.createObject("Throw", &hud).addComponent<eng::Button>();
    joy.thowAndPick->addListener([] {});  // a stale listener from an earlier fighter
    buildPlayer();
    PickWeapon& picker = addPicker();
    picker.setJoy = &joy;
    frames(2);  // the picker starts, then the weapon it made
    EXPECT_EQ(joy.thowAndPick->listenerCount(), 2);
    EXPECT_EQ(joy.skill->listenerCount(), 1);

    // This plain pointer is good only until the throw below, so the skill count is checked before
    // that click.
    WeaponController* held = picker.weaponController.get();
    ASSERT_NE(held, nullptr);
    joy.skill->click();
    EXPECT_EQ(held->test, 1);
    EXPECT_EQ(picker.skillsFired, 1);
    // One click runs both halves: the throw, then a pick-up that finds no reported weapon and logs
    // it.
    joy.thowAndPick->click();
    EXPECT_TRUE(log.contains("don't see any weapon close!"));
    frames(1);
    EXPECT_FALSE(picker.weaponController);

    // The buttons sit under the HUD, not under the fighter, so they can still be clicked after it
    // is gone.
    scene.destroy(*player);
    frames(1);
    log.clear();
    joy.skill->click();
    joy.thowAndPick->click();
    EXPECT_FALSE(log.contains("don't have weapon")) << "a removed fighter's buttons do nothing";
}

TEST_F(Picking, LevelDropsComeEveryTenSecondsAsFallingFreeWeapons) {
    eng::Object& dropper = scene.createObject("Drops");
    auto& drops = dropper.addComponent<DropWeaponController>();
    eng::Object& level = scene.createObject("Level");
    eng::Object& spawn = scene.createObject("Spawn");
    spawn.transform().setPosition({3, 30, 0});
    drops.weapon.emplace_back(library.find("test/blade"));
    drops.trans = &spawn;
    drops.parent = &level;
    auto count = [&] { return static_cast<int>(level.children().size()); };
    // At 60 frames a second this is about 9.9 s, just short of a drop. Ten more frames pass 10 s,
    // and another 600 pass 20 s.
    frames(595);
    EXPECT_EQ(count(), 0);
    frames(10);
    ASSERT_EQ(count(), 1);
    eng::Object& drop = *level.children().front();
    EXPECT_EQ(drop.tag(), "unweapon");
    EXPECT_EQ(drop.layer(), 12);
    EXPECT_EQ(drop.getComponent<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Dynamic);
    // Only x is compared, because the drop is already falling and its y has changed.
    EXPECT_NEAR(drop.transform().position().x, 3, 1e-3);
    frames(600);
    EXPECT_EQ(count(), 2);

    drops.weapon.clear();
    // Called directly to avoid waiting for the timer; an empty list gives a logged error.
    drops.CreateWeapon();
    EXPECT_TRUE(log.containsError("No weapon to drop"));
}

TEST_F(Picking, CatalogueHolderHandsRecordsToItsPicker) {
    buildPlayer();
    PickWeapon& picker = addPicker();
    frames(1);
    ASSERT_EQ(weaponManager->weapon.get(), &picker);

    // With both flagged, the later one in the list wins, as at battle start.
    blade->checkUse = twoHanded->checkUse = true;
    weaponManager->activeWeapon();
    EXPECT_EQ(picker.weapon, twoHanded);
    // test() looks the record up by the picker's idItem, so "07" gives blade even though twoHanded
    // is flagged too.
    picker.idItem = "07";
    weaponManager->test();
    EXPECT_EQ(picker.weapon, blade);

    // Nothing owned and equipped: no choice is made (and nothing breaks).
    picker.weapon = nullptr;
    weaponManager->test1();
    EXPECT_EQ(picker.weapon, nullptr);
    // Both records are flagged as equipped, but test1 also asks for checkBuy, so only blade
    // qualifies.
    blade->checkBuy = true;
    weaponManager->test1();
    weaponManager->test1();
    EXPECT_EQ(picker.weapon, blade);
    // The first call added nothing and the next two added blade once each: 0 + 1 + 1 = 2.
    EXPECT_EQ(weaponManager->testWeapon.size(), 2u) << "the list is never cleared";
}

}  // namespace
}  // namespace weapon_test
