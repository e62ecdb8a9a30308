// Costumes on fighters: the player's worn costume gives hit points, heal amount and the
// eleven pictures; an enemy's costume comes by id or at random from the owned ones.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "enemies/cotsume_controller.h"
#include "enemies/enemy_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "fighters/player_manager.h"
#include "progression/controller_system_skins.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The order is a rule: SetUp picks a name by a picture field's distance from Cotsume::Head, so
// this array has to list the parts as the record does. The same words name the limb objects that
// wire() and picture() look up.
const char* const kParts[] = {"Head",       "Chest",      "Hip",        "UpperArm_R",
                              "LowerArm_R", "UpperArm_L", "LowerArm_L", "UpperLeg_R",
                              "LowerLeg_R", "UpperLeg_L", "LowerLeg_L"};

class Costumes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Ids count from 1 and the pool from 0, so records[n] is costume n + 1: records[6] has id
        // 7, 107 hit points and pictures under "costumes/7/". No checkBuy is set here, so a test
        // that needs owned costumes marks them itself.
        for (int id = 1; id <= 60; ++id) {
            Cotsume& c = records.emplace_back();
            c.id = id;
            c.HP = 100 + id;
            const std::string at = "costumes/" + std::to_string(id) + "/";
            for (std::string* p :
                 {&c.Head, &c.Chest, &c.Hip, &c.UpperArm_R, &c.LowerArm_R, &c.UpperArm_L,
                  &c.LowerArm_L, &c.UpperLeg_R, &c.LowerLeg_R, &c.UpperLeg_L, &c.LowerLeg_L})
                *p = at + kParts[p - &c.Head];
        }
        skins = &scene.createObject("Skins").addComponent<ControllerSystemSkins>();
        for (Cotsume& c : records) skins->cotsume.push_back(&c);
    }

    /// A fighter root with eleven limb objects, each drawing "template".
    eng::Object& fighter(const char* name) {
        eng::Object& root = scene.createObject(name);
        for (const char* part : kParts)
            scene.createObject(part, &root).addComponent<eng::SpriteRenderer>().sprite = "template";
        return root;
    }

    // A template because the player's and the enemy's appliers name their limb fields alike. Each
    // limb is looked up under the root by its object name and dereferenced at once, so the root
    // has to come from fighter().
    template <class C>
    void wire(C& costume, eng::Object& root) {
        auto limb = [&](const char* n) { return eng::Ref<eng::Object>(*root.find(n)); };
        costume.Head = limb("Head");
        costume.Chest = limb("Chest");
        costume.Hip = limb("Hip");
        costume.UpperArm_R = limb("UpperArm_R");
        costume.LowerArm_R = limb("LowerArm_R");
        costume.UpperArm_L = limb("UpperArm_L");
        costume.LowerArm_L = limb("LowerArm_L");
        costume.UpperLeg_R = limb("UpperLeg_R");
        costume.lowerLeg_R = limb("LowerLeg_R");
        costume.UpperLeg_L = limb("UpperLeg_L");
        costume.lowerLeg_L = limb("LowerLeg_L");
    }

    // The part has to be one that fighter() made, since both the object and its renderer are used
    // directly.
    static std::string picture(eng::Object& root, const char* part) {
        return root.find(part)->getComponent<eng::SpriteRenderer>()->sprite;
    }

    eng::log::LogCapture log;
    eng::Scene scene;
    // A deque does not move its elements when it grows at the end, so the addresses stored in the
    // skins' pool stay good. The pool holds pointers, so a change to a record here is seen through
    // it too.
    std::deque<Cotsume> records;
    ControllerSystemSkins* skins = nullptr;
};

TEST_F(Costumes, ThePlayerTakesHitPointsHealAndPicturesFromTheWornCostume) {
    eng::Object& root = fighter("Player");
    auto& manager = root.addComponent<PlayerManager>();
    auto& bar = scene.createObject("Bar").addComponent<eng::Slider>();
    manager.slider = bar;
    auto& costume = root.addComponent<CotsumeController>();  // starts after the manager
    wire(costume, root);
    // Replaces the 107 from SetUp because 30 % of 155 is 46.5: the expected 46 shows that the heal
    // amount is cut to a whole number, which a multiple of ten would not reveal.
    records[6].HP = 155;
    costume.cotsume = &records[6];
    scene.frame(kFrame);

    EXPECT_FLOAT_EQ(manager.HP, 155);
    EXPECT_FLOAT_EQ(manager.maxHP, 155);
    EXPECT_FLOAT_EQ(bar.maxValue, 155);
    EXPECT_FLOAT_EQ(manager.spellHP, 46) << "4650 / 100 in whole numbers";
    EXPECT_EQ(costume.HPCotsume, 155);
    for (const char* part : kParts)
        EXPECT_EQ(picture(root, part), std::string("costumes/7/") + part) << part;
}

TEST_F(Costumes, PicturesGoOnInOrderAndEndWithTheLeftLowerLeg) {
    // One object standing for every limb keeps the last picture applied.
    eng::Object& root = fighter("Player");
    auto& costume = root.addComponent<CotsumeController>();
    const eng::Ref<eng::Object> one(*root.find("Head"));
    for (eng::Ref<eng::Object>* limb :
         {&costume.Head, &costume.Chest, &costume.Hip, &costume.UpperArm_R, &costume.LowerArm_R,
          &costume.UpperArm_L, &costume.LowerArm_L, &costume.UpperLeg_R, &costume.lowerLeg_R,
          &costume.UpperLeg_L, &costume.lowerLeg_L})
        *limb = one;
    // Costume 2. Each picture overwrites the one before on the single renderer, so the one left
    // tells which limb is dressed last.
    costume.cotsume = &records[1];
    scene.frame(kFrame);
    EXPECT_EQ(picture(root, "Head"), "costumes/2/LowerLeg_L");
}

TEST_F(Costumes, WithoutACostumeTheTemplateStays) {
    eng::Object& root = fighter("Player");
    auto& manager = root.addComponent<PlayerManager>();
    // 20 % of 90 is 18, while the 30 % share that goes with a costume would be 27, so the heal
    // check below tells the two rules apart.
    manager.HP = 90;
    wire(root.addComponent<CotsumeController>(), root);
    scene.frame(kFrame);
    EXPECT_FLOAT_EQ(manager.HP, 90);
    EXPECT_FLOAT_EQ(manager.spellHP, 18) << "the manager's own 20 %";
    EXPECT_EQ(picture(root, "Chest"), "template");
}

TEST_F(Costumes, AnEnemyCarryingThePlayersApplierTakesItsOwnHitPoints) {
    eng::Object& root = fighter("Enemy");
    auto& manager = root.addComponent<EnemyManager>();
    auto& costume = root.addComponent<CotsumeController>();
    // The costume brings 101 hit points and the component 70, so a manager at 70 must have taken
    // the component's own value.
    costume.HP = 70;
    costume.cotsume = &records[0];
    scene.frame(kFrame);
    EXPECT_FLOAT_EQ(manager.HP, 70);
}

struct EnemyCase {
    const char* what;
    int id;
    int templateCostume;  // index in the pool, -1 for none
    int expected;         // costume id worn, 0 for none
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name on a
// failure instead of the struct's bytes.
void PrintTo(const EnemyCase& c, std::ostream* os) {
    *os << c.what;
}

class EnemyCostume : public Costumes, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyCostume, WearsTheCostumeOfItsIdWithTheBattlesHitPoints) {
    const EnemyCase& c = GetParam();
    eng::Object& root = fighter("Enemy");
    auto& manager = root.addComponent<EnemyManager>();
    auto& bar = scene.createObject("Bar").addComponent<eng::Slider>();
    manager.Slider = bar;
    auto& costume = root.addComponent<CotsumeControllerEnemy>();
    wire(costume, root);
    costume.ControllerSkins = skins;
    costume.id = c.id;
    // 80 differs from the manager's starting 100 and from the 100 + id of a costume, so the final
    // value shows which source was used.
    costume.HP = 80;
    if (c.templateCostume >= 0) costume.cotsume = &records[c.templateCostume];
    scene.frame(kFrame);

    // With no costume found nothing is applied at all: even the battle's 80 stays out of the
    // manager.
    if (c.expected == 0) {
        EXPECT_EQ(costume.cotsume, nullptr);
        EXPECT_FLOAT_EQ(manager.HP, 100) << "not dressed, hit points untouched";
        EXPECT_EQ(picture(root, "Head"), "template");
        return;
    }
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(costume.cotsume, nullptr);
    EXPECT_EQ(costume.cotsume->id, c.expected);
    EXPECT_FLOAT_EQ(manager.HP, 80) << "the battle's hit points, not the costume's";
    EXPECT_FLOAT_EQ(bar.maxValue, 80);
    EXPECT_EQ(picture(root, "LowerLeg_R"),
              "costumes/" + std::to_string(c.expected) + "/LowerLeg_R");
}

// Ids run to 60, so 99 matches nothing and the costume already on the component stays: index 4 is
// id 5. Zero and negative ids ask for a random owned costume; as none is owned, entry 52 of the
// pool, id 53, is worn, even over a template costume.
INSTANTIATE_TEST_SUITE_P(Table, EnemyCostume,
                         ::testing::Values(EnemyCase{"byId", 12, -1, 12},
                                           EnemyCase{"unknownIdKeepsTheTemplate", 99, 4, 5},
                                           EnemyCase{"unknownIdWithoutTemplate", 99, -1, 0},
                                           EnemyCase{"noneOwnedWearsEntry52", 0, -1, 53},
                                           EnemyCase{"negativeIdIsRandomToo", -3, 4, 53}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Costumes, ARandomEnemyWearsOneOfTheOwnedCostumes) {
    records[2].checkBuy = true;
    records[40].checkBuy = true;
    std::set<int> worn;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeded before the enemy is built and started, so each round's draw is repeatable.
        eng::random().setSeed(seed);
        eng::Object& root = fighter("Enemy");
        auto& costume = root.addComponent<CotsumeControllerEnemy>();
        costume.ControllerSkins = skins;
        scene.frame(kFrame);
        ASSERT_NE(costume.cotsume, nullptr);
        worn.insert(costume.cotsume->id);
        scene.destroy(root);
    }
    // Equality checks both directions: no costume outside the owned ids 3 and 41 was worn, and
    // each of the two came up at least once in the twelve rounds.
    EXPECT_EQ(worn, (std::set<int>{3, 41}));
    EXPECT_TRUE(log.contains("2")) << "the number of owned costumes is logged";
}

TEST_F(Costumes, APoolTooShortForTheFallbackLeavesTheEnemyUndressed) {
    // Leaves indices 0 to 9. The enemy's id keeps its default and nothing is owned, so the choice
    // falls to index 52, which the shortened pool does not have.
    skins->cotsume.resize(10);
    eng::Object& root = fighter("Enemy");
    auto& costume = root.addComponent<CotsumeControllerEnemy>();
    wire(costume, root);
    costume.ControllerSkins = skins;
    scene.frame(kFrame);
    EXPECT_EQ(costume.cotsume, nullptr);
    EXPECT_EQ(picture(root, "Head"), "template");
    EXPECT_TRUE(log.containsError("No costume at index 52"));
}

}  // namespace
