// The computer enemy's weapon: created by id through the program's armory, its skill
// fired on the steering's timer, and thrown away at death three times in ten.
#include "enemies/ai.h"
#include "enemies/create_weapon_e.h"
#include "engine/platform/random.h"
#include "game/enemy_armory.h"
#include "tests/weapons/weapon_fixture.h"

namespace weapon_test {
namespace {

class EnemyWeapon : public WeaponFixture {
  protected:
    // The armory joins the scene before an enemy is built, so it is there when the creator looks
    // up its id in the first frame.
    void SetUp() override {
        WeaponFixture::SetUp();
        scene.addSystem<WeaponArmory>(scene);
    }
    /// The enemy with its steering and weapon creator, given `id`; not started yet.
    CreateWeaponE& armedEnemy(const std::string& id) {
        // The creator does its work in a later frame, so a test can still set damage, a template
        // weapon or the skill timer on what is returned. `ai` follows the newest enemy and must
        // not be used once that enemy is destroyed.
        buildEnemy();
        ai = &enemy->addComponent<AI>();
        auto& create = enemy->addComponent<CreateWeaponE>();
        create.idItem = id;
        create.weaponManager = weaponManager;
        create.hand = enemyHand;
        return create;
    }
    AI* ai = nullptr;
};

TEST_F(EnemyWeapon, CarriesTheWeaponNamedByIdWithTheBattlesDamage) {
    // The record says 5 and 6 while the creator is given 40 for the weapon and nothing for the
    // skill. The results 40 and 6 show both rules at once: a set value replaces the record's, an
    // unset one leaves it.
    twoHanded->damage = 5;
    twoHanded->skillDamage = 6;
    CreateWeaponE& create = armedEnemy("15");
    create.damageWeaponBase = 40;
    frames(1);

    auto* held = dynamic_cast<WeaponController*>(create.weaponController.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(create.weapon, twoHanded);
    EXPECT_EQ(held->object().parent(), enemyHand) << "held in the hand";
    EXPECT_EQ(held->object().tag(), "weaponEnemy");
    EXPECT_EQ(held->object().layer(), 10);
    EXPECT_TRUE(held->rightHands) << "a two-handed weapon named by id has its second piece";
    EXPECT_EQ(ai->weaponController.get(), held) << "the steering is told";
    frames(2);
    EXPECT_FLOAT_EQ(held->DamageWeapon, 40) << "the battle's damage wins every frame";
    EXPECT_FLOAT_EQ(held->DamageSkill, 6) << "0 keeps the record's skill damage";
}

TEST_F(EnemyWeapon, EmptyOrUnknownId) {
    struct Case {
        const char* id;
        Weapon* templateValue;
        const char* expectedId;  // nullptr: no weapon
        bool secondPiece;
    };
    // An empty id falls back to weapon "07". An unknown id falls back to the template weapon when
    // there is one, here "15" with its second piece, and otherwise leaves the enemy without a
    // weapon.
    for (const Case& c : {Case{"", nullptr, "07", false}, Case{"99", nullptr, nullptr, false},
                          Case{"99", twoHanded, "15", true}}) {
        SCOPED_TRACE(std::string("id \"") + c.id + "\"");
        CreateWeaponE& create = armedEnemy(c.id);
        create.weapon = c.templateValue;
        frames(1);
        auto* held = dynamic_cast<WeaponController*>(create.weaponController.get());
        if (!c.expectedId) {
            EXPECT_EQ(held, nullptr);
            EXPECT_TRUE(log.containsError("No weapon to create")) << "logged, and bare-handed";
        } else {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(create.weapon->id, c.expectedId);
            EXPECT_EQ(static_cast<bool>(held->rightHands), c.secondPiece);
        }
        // The old enemy is cleared away within a frame of its own, so the next case starts with a
        // single enemy.
        scene.destroy(*enemy);
        frames(1);
    }
}

TEST_F(EnemyWeapon, FiresTheSkillOnItsTimer) {
    // The 0.1 s timer takes five of these steps, so 30 steps leave room for about six uses. Only
    // the cooldown can bring that down to the three expected.
    constexpr float kStep = 0.02f;
    CreateWeaponE& create = armedEnemy("07");
    ai->timeSkill = 0.1f;
    frames(1);
    auto* held = dynamic_cast<WeaponController*>(create.weaponController.get());
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(ai->timeCD, 0.1f);
    for (int i = 0; i < 30; ++i) scene.frame(kStep);  // 0.6 s of steps
    // A use every 0.1 s, the first 0.1 s after the weapon is known; three uses then the
    // blade's 2 s cooldown holds the rest back.
    EXPECT_EQ(held->skillUses, 3);
    EXPECT_GT(held->timeToFire, 0);
}

TEST_F(EnemyWeapon, AtDeathThrowsItsWeaponThreeTimesInTenElseItLiesInert) {
    int thrown = 0, kept = 0;
    // Fixed seeds make the outcome the same on every run. Three in ten of 60 is 18, and the limits
    // 8 and 30 leave room around it; a change in how many random numbers are drawn before the
    // throw can move the count.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        eng::random().setSeed(seed);
        CreateWeaponE& create = armedEnemy("07");
        frames(2);
        auto* held = dynamic_cast<WeaponController*>(create.weaponController.get());
        ASSERT_NE(held, nullptr);
        // The reference turns false once its object is destroyed, so it can be asked after the
        // throw, where a plain pointer would dangle.
        eng::Ref<eng::Object> weapon = held->object();
        const size_t lyingBefore = scene.findAllWithTag("unweapon").size();
        // With no health left beforehand, a hit of 1 kills whatever health the enemy was built
        // with.
        enemyManager->HP = 0;
        enemy->sendMessage("Damage", 1);  // the killing hit
        frames(2);                        // the next frame drops or keeps the weapon
        EXPECT_FALSE(ai->enabled()) << "the steering stops at death";
        EXPECT_FALSE(enemyManager->ai);
        if (scene.findAllWithTag("unweapon").size() > lyingBefore) {
            ++thrown;
            EXPECT_FALSE(weapon) << "the held weapon left the hand";
        } else {
            ++kept;
            ASSERT_TRUE(weapon);
            EXPECT_EQ(weapon->tag(), "ground") << "a kept weapon harms nobody";
            EXPECT_EQ(weapon->layer(), 0);
        }
        scene.destroy(*enemy);
        // A thrown weapon no longer belongs to the enemy and would outlive it, so it is destroyed
        // separately before the next seed.
        for (eng::Object* w : scene.findAllWithTag("unweapon")) scene.destroy(*w);
        frames(1);
    }
    EXPECT_GT(thrown, 8);
    EXPECT_LT(thrown, 30);
    EXPECT_GT(kept, thrown);
}

TEST_F(EnemyWeapon, ADropWithoutAWeaponIsLogged) {
    buildEnemy();
    ai = &enemy->addComponent<AI>();
    frames(1);
    // At three in ten, about 6 of the 20 calls should try to drop. The limits only ask that some
    // do and some do not.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::random().setSeed(seed);
        ai->DropWeapon();
    }
    const int logged = log.count("don't have weapon");
    EXPECT_GT(logged, 0);
    EXPECT_LT(logged, 20);
}

}  // namespace
}  // namespace weapon_test
