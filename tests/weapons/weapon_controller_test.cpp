// The held weapon: side check and re-tagging, damage publication, the weapon clash, the
// ground timer, and the throw with its landing.
#include "engine/physics/rigidbody.h"
#include "weapon_fixture.h"

namespace weapon_test {
namespace {

// Places weapons in a fighter's hand or free in the world and checks what they do to themselves
// and their holder. Each frame a weapon finds its side from its ancestors, and a held one writes
// its damage values into the holder. Contacts are mostly passed in by direct calls, so their order
// and number are exact. They set the flags that decide whether a throw is allowed. The last test
// lets physics run, following a thrown copy from flight to lying on the floor.
class HeldWeapon : public WeaponFixture {};

// DeadEnemy uses the same hand as Enemy; only the weapon's enableWeapon flag tells them apart.
enum class Holder { Player, Enemy, DeadEnemy, None };

// One row of the side check: the first tag and layer belong to the weapon itself, partTag and
// partLayer to its separate piece, weapon2.
struct SideCase {
    const char* name;
    Holder holder;
    const char* tag;
    int layer;
    bool held;
    bool playerSide;
    const char* partTag;
    int partLayer;
};

TEST_F(HeldWeapon, SideCheckRetagsAfterTheFighterAmongItsAncestors) {
    const SideCase cases[] = {
        {"player", Holder::Player, "weapon", 8, true, true, "weapon", 8},
        // The enemy side re-tags the separate part but leaves its layer alone.
        {"enemy", Holder::Enemy, "weaponEnemy", 10, true, false, "weaponEnemy", 0},
        {"dead enemy", Holder::DeadEnemy, "ground", 0, true, false, "weaponEnemy", 0},
        {"free", Holder::None, "unweapon", 12, false, false, "Untagged", 0},
    };
    buildPlayer();
    buildEnemy();
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Object* parent = c.holder == Holder::Player ? hand
                              : c.holder == Holder::None ? nullptr
                                                         : enemyHand;
        WeaponController& w = weaponIn(parent, {30, 30});
        frames(1);
        // Switched on by hand so the next frame has something to undo: a held weapon must turn it
        // off, a free one leaves it on.
        w.VFXOnGround->setActive(true);
        w.enableWeapon = c.holder == Holder::DeadEnemy;
        frames(1);
        EXPECT_EQ(w.object().tag(), c.tag);
        EXPECT_EQ(w.object().layer(), c.layer);
        EXPECT_EQ(w.checkUse, c.held);
        EXPECT_EQ(w.checkPlayer, c.playerSide);
        EXPECT_EQ(w.weapon2->tag(), c.partTag);
        EXPECT_EQ(w.weapon2->layer(), c.partLayer);
        // A held weapon loses its body (its colliders join the hand's); a free one keeps it.
        EXPECT_EQ(w.object().getComponent<eng::Rigidbody2D>() != nullptr, !c.held);
        EXPECT_EQ(w.VFXOnGround->activeSelf(), !c.held);
        scene.destroy(w.object());
        frames(1);
    }
}

TEST_F(HeldWeapon, PublishesItsValuesIntoTheHolderEveryFrame) {
    buildPlayer();
    buildEnemy();
    WeaponController& mine = weaponIn(hand);
    WeaponController& theirs = weaponIn(enemyHand, {10, 5});
    frames(1);
    // The holder's cooldown display gets the record's cooldown; only player 2 among enemies.
    EXPECT_FLOAT_EQ(playerManager->timeCDWeapon, 2);
    EXPECT_FLOAT_EQ(enemyManager->timeCDWeapon, 0);
    // Changed after the first frame and away from the record's 12, so the 6 read below shows that
    // the component's current value is published.
    theirs.DamageWeapon = 6;
    for (int i = 0; i < 3; ++i) {
        // No weapon publishes -1, so each pass proves that the frame wrote all three values again
        // and not just once at the start.
        playerManager->trueDamage = playerManager->trueDamageSkill = playerManager->forceKB = -1;
        enemyManager->trueDamage = enemyManager->trueDamageSkill = enemyManager->forceKB = -1;
        frames(1);
        EXPECT_FLOAT_EQ(playerManager->trueDamage, 12);
        EXPECT_FLOAT_EQ(playerManager->trueDamageSkill, 30);
        EXPECT_FLOAT_EQ(playerManager->forceKB, 4);
        EXPECT_FLOAT_EQ(enemyManager->trueDamage, 6);
        EXPECT_FLOAT_EQ(enemyManager->trueDamageSkill, 30);
        EXPECT_FLOAT_EQ(enemyManager->forceKB, 4);
    }
    EXPECT_FLOAT_EQ(mine.DamageWeapon, 12);
}

TEST_F(HeldWeapon, ClashWithTheOpposingWeaponNumbsTheHoldingLimbForGood) {
    buildPlayer();
    buildEnemy();
    WeaponController& mine = weaponIn(hand);
    WeaponController& theirs = weaponIn(enemyHand, {10, 5});
    frames(1);
    handLimb->hurt = true;
    enemyLimb->hurt = true;
    // Each weapon handles its own side of the contact, so both calls are needed to numb both
    // limbs.
    mine.onCollisionEnter(contactWith(theirs.object()));
    theirs.onCollisionEnter(contactWith(mine.object()));
    // About half a second, long enough to show that the limbs do not recover after a moment.
    frames(30);
    EXPECT_FLOAT_EQ(handLimb->receiveDamage, 0);
    EXPECT_FALSE(handLimb->hurt);
    EXPECT_FALSE(handLimb->anim);
    EXPECT_FLOAT_EQ(enemyLimb->receiveDamage, 0);
    EXPECT_FALSE(enemyLimb->hurt);
    EXPECT_FALSE(enemyLimb->anim);
}

TEST_F(HeldWeapon, ContactWithThePlayerMarksTheEnemyAsAttackingUntilAnyContactEnds) {
    buildPlayer();
    buildEnemy();
    WeaponController& theirs = weaponIn(enemyHand, {10, 5});
    frames(1);
    eng::Object& floor = thing("ground");
    theirs.onCollisionEnter(contactWith(*player));
    EXPECT_TRUE(enemyManager->CheckAttackFromEnemy);
    EXPECT_TRUE(theirs.checkInTarget);
    // The contact that ends is with the floor, not the player, yet it clears the holder's attack
    // flag. checkInTarget stays set, so the two flags must not be read as one.
    theirs.onCollisionExit(contactWith(floor));
    EXPECT_FALSE(enemyManager->CheckAttackFromEnemy);
    EXPECT_TRUE(theirs.checkInTarget);
}

TEST_F(HeldWeapon, GroundTimerCountsOneSecondInAllAndOnlyTheTriggerEndResetsIt) {
    buildPlayer();
    WeaponController& w = weaponIn(hand);
    frames(1);
    eng::Object& floor = thing("ground");
    auto solid = [&] { return !w.allCol.front()->isTrigger(); };
    // No scene frame runs in between; each call counts as one frame of contact, about 1/60 s, so
    // these 30 use up half the second.
    for (int i = 0; i < 30; ++i) w.onCollisionStay(contactWith(floor));
    w.onCollisionExit(contactWith(floor));  // leaving the floor does not refill the timer
    EXPECT_FALSE(w.checkGround);
    EXPECT_TRUE(solid());
    // 30 + 29 = 59 calls, just under a second, so the collider is still solid. The two calls after
    // that bring it to 61, past the second even with rounding.
    for (int i = 0; i < 29; ++i) w.onCollisionStay(contactWith(floor));
    EXPECT_TRUE(solid());
    for (int i = 0; i < 2; ++i) w.onCollisionStay(contactWith(floor));
    EXPECT_FALSE(solid()) << "a second of ground contact in all makes it pass through";
    EXPECT_TRUE(w.checkGround);

    // Once the collider passes through, leaving the floor arrives as a trigger exit. That makes it
    // solid again, clears checkGround and refills TIME_GROUND to 1.
    w.onTriggerExit(*floor.getComponent<eng::Collider>());
    EXPECT_TRUE(solid());
    EXPECT_FALSE(w.checkGround);
    EXPECT_FLOAT_EQ(w.TIME_GROUND, 1);
}

TEST_F(HeldWeapon, ThrowIsRefusedWhileTouchingTheGroundOrTheOpponent) {
    for (const char* what : {"ground", "sky", "enemy"}) {
        SCOPED_TRACE(what);
        buildPlayer();
        // Held as a Ref so that a weapon removed by a wrongly accepted throw fails the check below
        // and is not read after it is gone.
        eng::Ref<WeaponController> w = &weaponIn(hand);
        frames(1);
        log.clear();
        w->onCollisionEnter(contactWith(thing(what)));
        w->Throw();
        frames(1);
        EXPECT_TRUE(log.contains("Yot can't because ground"));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->object().parent(), hand);
        // A throw that goes through sets this to 0, so the unchanged 2 shows the refusal came
        // before any change to the holder.
        EXPECT_FLOAT_EQ(playerManager->timeCDWeapon, 2);
        EXPECT_EQ(scene.findWithTag("unweapon"), nullptr);
        scene.destroy(*player);
        frames(1);
    }
}

TEST_F(HeldWeapon, ThrownCopyFallsAndLiesOneUnitToTheRightAsAGlowingTrigger) {
    eng::Object& floor = scene.createObject("Floor");
    floor.setTag("ground");
    floor.addComponent<eng::BoxCollider2D>().setSize({40, 1});
    buildPlayer({0, 4});
    eng::Ref<WeaponController> held = &weaponIn(hand, {0, 4});
    eng::Ref<eng::Object> piece = &scene.createObject("Piece", handRight);
    // Linked by hand because no picker built this weapon; the throw finds the piece through this
    // reference.
    held->rightHands = &piece->addComponent<CloneWeaponController>();
    frames(1);
    // Read now because the held weapon, and its fire point with it, is gone after the throw.
    const float fireX = held->FirePoint->transform().position().x;

    // The copy must come to rest on the floor even though the weapon it is made from was passing
    // through.
    held->allCol.front()->setIsTrigger(true);  // pass-through, as after a second on the floor
    held->Throw();
    frames(1);
    EXPECT_FALSE(held) << "the held weapon goes";
    EXPECT_FALSE(piece) << "and its second-hand piece with it";
    EXPECT_FLOAT_EQ(playerManager->timeCDWeapon, 0);
    eng::Object* flying = scene.findWithTag("unweapon");
    ASSERT_NE(flying, nullptr);
    // Layer 15 marks a weapon in flight and 12 one that lies ready to be picked up; the loop below
    // waits for that change.
    EXPECT_EQ(flying->layer(), 15);
    EXPECT_EQ(flying->parent(), nullptr);
    EXPECT_FALSE(flying->getComponent<WeaponController>()->checkUse);

    eng::Ref<eng::Object> copy = flying;
    // Waits up to 300 frames, about 5 s. The Ref is tested each time so that a copy destroyed on
    // the way ends the loop safely.
    for (int i = 0; i < 300 && copy && copy->layer() != 12; ++i) frames(1);
    frames(1);
    ASSERT_TRUE(copy);
    auto* lying = copy->getComponent<WeaponController>();
    EXPECT_EQ(copy->layer(), 12);
    EXPECT_EQ(copy->tag(), "unweapon");
    EXPECT_NEAR(copy->transform().position().x, fireX + 1, 0.1);
    // The floor's top is at 0.5, so this allows the weapon's centre at most one unit above it.
    EXPECT_LT(copy->transform().position().y, 1.5);
    // With no body it no longer falls, so its colliders can all be triggers without it sinking
    // through the floor.
    EXPECT_EQ(copy->getComponent<eng::Rigidbody2D>(), nullptr);
    for (const auto& c : lying->allCol) EXPECT_TRUE(c->isTrigger());
    EXPECT_TRUE(lying->VFXOnGround->activeSelf());
    // Lying free: no side, nothing published, tag kept.
    frames(10);
    EXPECT_EQ(copy->tag(), "unweapon");
    EXPECT_FALSE(lying->checkUse);
}

}  // namespace
}  // namespace weapon_test
