// The player's fighter in the shipped battle arms itself, its power buttons run its
// spells, and its throw/pick button throws the weapon onto the floor and picks a lying
// weapon up.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fighters/system_damage.h"
#include "sandbox_fixture.h"

namespace weapon_test {
namespace {

TEST_F(Sandbox, PlayerFightsWithItsWeaponSpellsAndThrowPickButton) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    frames(3);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::log::Level::Error) << line.text;

    // Armed with the store's weapon, held in the hand on the player's side.
    ASSERT_TRUE(picker->weaponController);
    WeaponController& sword = *picker->weaponController;
    EXPECT_EQ(sword.id, "01");
    EXPECT_EQ(sword.object().parent(), player->find("LowerArm_L"));
    EXPECT_EQ(sword.object().tag(), "weapon");
    EXPECT_EQ(sword.object().layer(), 8);
    auto* referee = scene.findObjectOfType<SystemDamage>();
    sword.DamageWeapon = 21;
    sword.DamageSkill = 33;
    frames(2);  // the fighter posts before the weapon writes: the referee is a frame behind
    EXPECT_FLOAT_EQ(playerManager->trueDamage, 21) << "published into its holder each frame";
    EXPECT_FLOAT_EQ(playerManager->trueDamageSkill, 33);
    EXPECT_FLOAT_EQ(referee->trueDamagePlayer, 21) << "and on to the referee";

    // The heal button of the shown layout: one power-up spent and saved, hit points up to
    // the ceiling. Both layouts carry the spells, once each.
    for (SetSkillController* joy : {left, right})
        for (eng::Button* b :
             {joy->spell1.get(), joy->spell2.get(), joy->spell3.get(), joy->spell4.get()})
            EXPECT_EQ(b->listenerCount(), 1) << b->object().path();
    Power& heal = *left->pow1;
    const int stored = heal.amount;
    ASSERT_GT(stored, 1);
    playerManager->HP = 50;
    ASSERT_TRUE(left->spell1->click());
    EXPECT_FLOAT_EQ(playerManager->HP, 70);
    EXPECT_EQ(heal.amount, stored - 1);
    EXPECT_TRUE(fs::exists(data / "Power.dat"));
    EXPECT_TRUE(fs::exists(data / "Quest.dat"));
    playerManager->HP = 95;
    left->spell1->click();
    EXPECT_FLOAT_EQ(playerManager->HP, playerManager->maxHP);
    frames(1);
    EXPECT_EQ(left->amount1->text, std::to_string(stored - 2));

    // Throw: the press leaves a free copy that falls and lands as a pick-up, 1 unit on.
    sword.checkGround = sword.checkInTarget = false;  // whatever the hanging sword touched
    left->thowAndPick->click();
    EXPECT_EQ(picker->text->text, "Pick");
    frames(1);
    EXPECT_FALSE(picker->weaponController);
    eng::Ref<eng::Object> thrown = scene.findWithTag("unweapon");
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->layer(), 15);
    float lastX = thrown->transform().position().x;
    for (int i = 0; i < 300 && thrown->layer() != 12; ++i) {
        lastX = thrown->transform().position().x;
        frames(1);
    }
    ASSERT_EQ(thrown->layer(), 12) << "landed on the floor";
    EXPECT_NEAR(thrown->transform().position().x - lastX, 1, 0.2f);
    EXPECT_EQ(thrown->getComponent<eng::Rigidbody2D>(), nullptr);
    for (eng::Collider* c : thrown->getComponents<eng::Collider>()) EXPECT_TRUE(c->isTrigger());

    // Over the lying sword, the same button picks it up again.
    const eng::Vec2 lying = thrown->transform().position().xy();
    shift(*player, lying - player->transform().position().xy() + eng::Vec2{0, 0.6f});
    for (int i = 0; i < 30 && !picker->checkWeapon; ++i) frames(1);
    ASSERT_TRUE(picker->checkWeapon);
    left->thowAndPick->click();
    ASSERT_TRUE(picker->weaponController);
    EXPECT_EQ(picker->weapon->id, "01");
    EXPECT_EQ(picker->text->text, "Throw");
    EXPECT_EQ(picker->pickUps, 1);
    frames(3);
    EXPECT_FALSE(thrown) << "the lying copy is removed at the area's next report";
    ASSERT_TRUE(picker->weaponController);
    EXPECT_EQ(picker->weaponController->id, "01");
    EXPECT_EQ(picker->weaponController->object().layer(), 8);
}

TEST_F(Sandbox, EquippedWeaponFirstThenALyingOneThroughThePickUpArea) {
    for (Weapon* w : catalogue->weapons()) w->checkUse = w->id == "20";  // the katana
    build();
    ASSERT_FALSE(HasFatalFailure());
    frames(3);
    ASSERT_TRUE(picker->weaponController);
    WeaponController& katana = *picker->weaponController;
    EXPECT_EQ(katana.id, "20");
    katana.checkGround = katana.checkInTarget = false;
    picker->setThrow();
    frames(1);
    ASSERT_FALSE(picker->weaponController);

    // A weapon lying where the fighter stands: the root's trigger area reports it.
    eng::Object& lying =
        scene.instantiate(*library.find("weapons/axe"),
                          player->transform().position() + eng::Vec3{0, -0.5f, 0}, {0, 0, 0});
    scene.destroy(*lying.getComponent<eng::Rigidbody2D>());
    lying.setTag("unweapon");
    lying.setLayer(12);
    lying.getComponent<eng::Collider>()->setIsTrigger(true);
    eng::Ref<eng::Object> lyingRef = &lying;
    frames(5);
    ASSERT_TRUE(picker->checkWeapon);
    EXPECT_EQ(picker->idItem, "10");
    picker->pickUpWeapon();
    ASSERT_TRUE(picker->weaponController);
    EXPECT_EQ(picker->weapon->id, "10");
    frames(3);
    EXPECT_FALSE(lyingRef) << "removed at the area's next report";
    EXPECT_EQ(picker->weaponController->object().tag(), "weapon");
}

TEST_F(Sandbox, StandingFighterReachesAWeaponLyingAtItsFeet) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    frames(120);  // settled on the floor
    const float floorTop = -4;
    ASSERT_LT(player->find("lowerLeg_R")->transform().position().y, floorTop + 1.5f)
        << "the fighter stands";
    picker->weaponController->checkGround = picker->weaponController->checkInTarget = false;
    picker->setThrow();
    frames(1);

    struct Case {
        const char* name;
        float dx;  // from the fighter's root
        bool reached;
    };
    const Case cases[] = {{"at its feet", 0.4f, true},
                          {"a step behind", -0.6f, true},
                          {"across the arena", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lying on the floor as a landed weapon lies: a trigger on layer 12 with no body.
        const eng::Vec3 at{player->transform().position().x + c.dx, floorTop + 0.1f, 0};
        eng::Object& lying = scene.instantiate(*library.find("weapons/axe"), at, {0, 0, 0});
        scene.destroy(*lying.getComponent<eng::Rigidbody2D>());
        lying.setTag("unweapon");
        lying.setLayer(12);
        for (auto* col : lying.getComponents<eng::Collider>()) col->setIsTrigger(true);
        const float hp = playerManager->HP;
        frames(5);
        EXPECT_EQ(picker->checkWeapon, c.reached);
        EXPECT_FLOAT_EQ(playerManager->HP, hp) << "a lying weapon is no hit";
        scene.destroy(lying);
        frames(2);
        picker->checkWeapon = false;
    }
}

TEST_F(Sandbox, PlayerWeaponHurtsTheEnemyThroughTheBattleLayers) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    auto* em = enemy->getComponent<EnemyManager>();
    frames(75);  // past the enemy's first second on its spawn layer
    ASSERT_EQ(enemy->find("Chest")->layer(), 11);
    ASSERT_TRUE(picker->weaponController);
    const eng::Object& sword = picker->weaponController->object();
    ASSERT_EQ(sword.layer(), 8);
    EXPECT_FLOAT_EQ(em->trueReceiveDamage, picker->weaponController->DamageWeapon)
        << "the enemy stands to lose the sword's damage, through the referee";

    // The enemy's chest put on the sword: its limbs report the hit and it loses hit points.
    const eng::Collider* blade = sword.getComponent<eng::Collider>();
    ASSERT_NE(blade, nullptr);
    const eng::Vec2 at = blade->object().transform().position().xy();
    shift(*enemy, at - enemy->find("Chest")->transform().position().xy());
    for (int i = 0; i < 3 && em->HP == 100; ++i) frames(1);
    EXPECT_LT(em->HP, 100);
}

TEST_F(Sandbox, HealthBarsShowHitPointsAndTrailTheirLoss) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    frames(3);
    auto* playerFill = scene.findPath("/Menu/Canvas/BattleUI/PlayerBar/Fill")->getComponent<eng::Image>();
    auto* playerTrail = scene.findPath("/Menu/Canvas/BattleUI/PlayerBar/Trail")->getComponent<eng::Image>();
    auto* enemyFill = scene.findPath("/Menu/Canvas/BattleUI/EnemyBar/Fill")->getComponent<eng::Image>();
    EXPECT_FLOAT_EQ(playerFill->fillAmount(), 1);

    playerManager->HP = 40;
    enemy->getComponent<EnemyManager>()->HP = 70;
    player->sendMessage("Damage", 1.0f);  // a hit: the trailing bar waits a second
    frames(30);
    EXPECT_FLOAT_EQ(playerFill->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(enemyFill->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(playerTrail->fillAmount(), 1);
    frames(90);  // then it shrinks a whole bar per second down to the fill
    EXPECT_NEAR(playerTrail->fillAmount(), 0.4f, 0.02f);
}

TEST_F(Sandbox, DeadFighterHasAnEmptyHandAndItsButtonsOutliveIt) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    frames(3);
    ASSERT_TRUE(picker->weaponController);
    playerManager->HP = 0;
    frames(1);
    EXPECT_FALSE(picker->weaponController) << "the hand counts as empty";
    picker->setSkill();
    EXPECT_TRUE(log.contains("don't have weapon"));

    // The battle screen stays when the fighter is removed; its buttons then do nothing to it.
    scene.destroy(*player);
    frames(1);
    const int stored = left->pow1->amount;
    for (eng::Button* b :
         {left->spell1.get(), left->spell4.get(), left->skill.get(), left->thowAndPick.get()})
        b->click();
    EXPECT_EQ(left->pow1->amount, stored - 1) << "the power-up is still spent";
    frames(1);
}

}  // namespace
}  // namespace weapon_test
