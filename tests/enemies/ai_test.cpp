// The enemy's steering over real ray casts, its skill timer, the weapon it is given by id
// and what becomes of that weapon when it dies.
#include <cmath>
#include <optional>

#include "enemies/ai.h"
#include "enemies/create_weapon_e.h"
#include "engine/platform/random.h"
#include "tests/weapons/weapon_fixture.h"

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

enum class Phase { BackOff, Approach };
enum class Ray { Hits, Misses };

struct SteerCase {
    const char* what;
    Phase phase;
    Ray ray;
    float cloneTimeBefore;
    float targetDistance;            // the target stands on the enemy's right
    std::optional<eng::Vec2> speed;  // units per second after the step; none: untouched
    float cloneTimeAfter;
};
void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.what;
}

// force 10, 50 steps a second: factor 10 is 2 units/s, 5 is 1, 15 is 3. "Away" is -x.
const SteerCase kSteer[] = {
    {"farBacksOff", Phase::BackOff, Ray::Misses, 0, 8, eng::Vec2{-2, 0}, 0},
    {"farApproaches", Phase::Approach, Ray::Misses, 0, 8, eng::Vec2{2, 0}, 0},
    {"nearBacksOffSlowly", Phase::BackOff, Ray::Misses, 0, 3, eng::Vec2{-1, 0}, 0},
    {"nearApproachesSlowly", Phase::Approach, Ray::Misses, 0, 3, eng::Vec2{1, 0}, 0},
    {"exactlyAtRangeKeepsItsVelocity", Phase::Approach, Ray::Misses, 0, 5, std::nullopt, 0},
    {"clearSightRestartsTheCycle", Phase::Approach, Ray::Misses, 3, 8, eng::Vec2{2, 0}, 0},
    {"blockedClimbs", Phase::Approach, Ray::Hits, 0, 8, eng::Vec2{0, 3}, 0.02f},
    {"blockedClimbsInBackOff", Phase::BackOff, Ray::Hits, 1.0f, 8, eng::Vec2{0, 3}, 1.02f},
    {"blockedThenTowardTheTarget", Phase::Approach, Ray::Hits, 2, 8, eng::Vec2{3, 0}, 2.02f},
    {"blockedThenAwayInBackOff", Phase::BackOff, Ray::Hits, 2, 8, eng::Vec2{-3, 0}, 2.02f},
    {"blockedThenBackAway", Phase::Approach, Ray::Hits, 5, 8, eng::Vec2{-3, 0}, 5.02f},
    {"blockedThenBackInBackOff", Phase::BackOff, Ray::Hits, 5, 8, eng::Vec2{3, 0}, 5.02f},
    {"blockedCycleEnds", Phase::Approach, Ray::Hits, 6, 8, std::nullopt, 0},
};

class Steering : public ::testing::TestWithParam<SteerCase> {
  protected:
    void SetUp() override {
        world = &scene.addSystem<eng::PhysicsWorld>(scene);
        world->setGravity({0, 0});
    }
    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
};

TEST_P(Steering, SetsTheVelocityTheTableGives) {
    const SteerCase& c = GetParam();
    eng::Object& enemy = scene.createObject("Enemy");
    enemy.setLayer(11);
    auto& body = enemy.addComponent<eng::Rigidbody2D>();
    enemy.addComponent<eng::CircleCollider2D>().setRadius(0.3f);
    eng::Object& target = scene.createObject("Target");
    target.transform().setPosition({c.targetDistance, 0, 0});
    // A wall between the two on the arena's layer; the ray only sees it when asked to.
    eng::Object& wall = scene.createObject("Wall");
    wall.setLayer(6);
    wall.transform().setPosition({1.5f, 0, 0});
    wall.addComponent<eng::BoxCollider2D>().setSize({0.2f, 4});

    auto& ai = enemy.addComponent<AI>();
    ai.target = target;
    ai.whatToHit = {c.ray == Ray::Hits ? 6 : 3};
    scene.frame(kStep);  // starts it; the opening step is not looked at

    ai.timeToMoveTarget = c.phase == Phase::BackOff ? 0.5f : -1;
    ai.cloneTime = c.cloneTimeBefore;
    enemy.transform().setPosition({0, 0, 0});
    const eng::Vec2 before{0.25f, -0.75f};
    body.setVelocity(before);
    scene.frame(kStep);

    const eng::Vec2 v = body.velocity();
    const eng::Vec2 want = c.speed.value_or(before);
    EXPECT_NEAR(v.x, want.x, 1e-4f);
    EXPECT_NEAR(v.y, want.y, 1e-4f);
    EXPECT_NEAR(ai.cloneTime, c.cloneTimeAfter, 1e-5f);
    EXPECT_NEAR(ai.pos.x, -c.targetDistance, 1e-4f) << "the offset from the target";
}

INSTANTIATE_TEST_SUITE_P(Table, Steering, ::testing::ValuesIn(kSteer),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Steering, BacksOffForOneSecondThenClosesInAndFindsThePlayerByTag) {
    eng::Object& enemy = scene.createObject("Enemy");
    auto& body = enemy.addComponent<eng::Rigidbody2D>();
    eng::Object& player = scene.createObject("Player");
    player.setTag("player");
    player.transform().setPosition({20, 0, 0});
    auto& ai = enemy.addComponent<AI>();

    scene.frame(kStep);
    EXPECT_EQ(ai.target.get(), &player);
    EXPECT_LT(body.velocity().x, 0);
    for (int i = 0; i < 48; ++i) scene.frame(kStep);
    EXPECT_LT(body.velocity().x, 0) << "still backing off at 0.98 s";
    scene.frame(kStep);
    scene.frame(kStep);
    EXPECT_GT(body.velocity().x, 0) << "closing in after its first second";
}

TEST_F(Steering, StandingOnTheTargetLeavesTheBodyAlone) {
    eng::Object& enemy = scene.createObject("Enemy");
    auto& body = enemy.addComponent<eng::Rigidbody2D>();
    auto& ai = enemy.addComponent<AI>();  // no player: it targets itself
    scene.frame(kStep);
    EXPECT_EQ(ai.target.get(), &enemy);
    body.setVelocity({1, 1});
    scene.frame(kStep);
    EXPECT_FALSE(std::isnan(body.velocity().x));
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
}

}  // namespace

namespace weapon_test {
namespace {

class EnemyWeapon : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        types.add<AI>().add<CreateWeaponE>();
    }
    /// The enemy with its steering and weapon creator, given `id`; not started yet.
    CreateWeaponE& armedEnemy(const std::string& id) {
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
    twoHanded->damage = 5;
    twoHanded->skillDamage = 6;
    CreateWeaponE& create = armedEnemy("15");
    create.damageWeaponBase = 40;
    frames(1);

    WeaponController* held = create.weaponController.get();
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
    for (const Case& c : {Case{"", nullptr, "07", false}, Case{"99", nullptr, nullptr, false},
                          Case{"99", twoHanded, "15", true}}) {
        SCOPED_TRACE(std::string("id \"") + c.id + "\"");
        CreateWeaponE& create = armedEnemy(c.id);
        create.weapon = c.templateValue;
        frames(1);
        WeaponController* held = create.weaponController.get();
        if (!c.expectedId) {
            EXPECT_EQ(held, nullptr);
            EXPECT_TRUE(log.containsError("No weapon to create")) << "logged, and bare-handed";
        } else {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(create.weapon->id, c.expectedId);
            EXPECT_EQ(static_cast<bool>(held->rightHands), c.secondPiece);
        }
        scene.destroy(*enemy);
        frames(1);
    }
}

TEST_F(EnemyWeapon, FiresTheSkillOnItsTimer) {
    CreateWeaponE& create = armedEnemy("07");
    ai->timeSkill = 0.1f;
    frames(1);
    WeaponController* held = create.weaponController.get();
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(ai->timeCD, 0.1f);
    for (int i = 0; i < 30; ++i) scene.frame(kStep);  // 0.6 s of steps
    // A use every 0.1 s, the first 0.1 s after the weapon is known; three uses then the
    // blade's 2 s cooldown holds the rest back.
    EXPECT_EQ(held->skillUses, 3);
    EXPECT_GT(held->timeToFire, 0);
}

TEST_F(EnemyWeapon, ThrowsItsWeaponAtDeathThreeTimesInTen) {
    int thrown = 0, kept = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        eng::random().setSeed(seed);
        CreateWeaponE& create = armedEnemy("07");
        frames(1);
        WeaponController* held = create.weaponController.get();
        ASSERT_NE(held, nullptr);
        const size_t lyingBefore = scene.findAllWithTag("unweapon").size();
        ai->DropWeapon();
        frames(1);
        if (scene.findAllWithTag("unweapon").size() > lyingBefore) {
            ++thrown;
            EXPECT_FALSE(create.weaponController) << "the held weapon is gone from the hand";
        } else {
            ++kept;
            EXPECT_TRUE(create.weaponController);
        }
        scene.destroy(*enemy);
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
