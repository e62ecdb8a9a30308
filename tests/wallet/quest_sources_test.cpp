// The quest counters of the battle, as the shipped templates wire them: each gameplay
// event raises its own quest by one and no other, and the quest file is written where
// the game promises it.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/physics_world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "progression/save_system.h"
#include "shop/quest_controller_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "weapons/pick_weapon.h"
#include "weapons/set_skill_controller.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"

namespace {

class QuestSources : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = new GameContent;
        ASSERT_EQ(content->load(contentFolder()), "");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        for (Quest* q : content->catalogue->quests()) authored[q] = *q;
        scene.addSystem<eng::PhysicsWorld>(scene).setLayerMatrix(content->layers);
        scene.addSystem<TemplateSource>(*content->templates);
        const eng::TemplateLibrary& t = *content->templates;
        eng::Object& arena = scene.instantiate(*t.find("arena"));
        for (const char* name : {"weapons/weapon_manager", "weapons/level_drops"})
            scene.instantiate(*t.find(name), &arena);
        player = &scene.instantiate(*t.find("fighters/player"), {-4, 0, 0}, {0, 0, 0}, &arena);
        scene.instantiate(*t.find("fighters/enemy"), {4, 0, 0}, {0, 0, 0}, &arena);
        frames(1);
    }
    void TearDown() override {
        for (auto& [q, original] : authored) *q = original;
        eng::resetDataFolder();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }
    /// How far each quest moved since the test began, for those that moved.
    std::map<std::string, int> moved() const {
        std::map<std::string, int> out;
        for (const auto& [q, original] : authored)
            if (q->number != original.number) out[q->id] = q->number - original.number;
        return out;
    }
    int savedCount(const char* id) const {
        std::optional<QuestData> saved = SaveSystem::LoadQuest();
        if (!saved) return -1;
        for (const auto& q : saved->Q)
            if (q.id == id) return q.number;
        return -1;
    }

    static GameContent* content;
    eng::log::LogCapture log;
    fixtures::TempFolder data;
    std::map<Quest*, Quest> authored;
    eng::Scene scene;
    eng::Object* player = nullptr;
};
GameContent* QuestSources::content = nullptr;

TEST_F(QuestSources, APowerButtonCountsTheUnitAndTheSpellAndSavesAtOnce) {
    content->catalogue->findPower("01")->amount = 2;
    auto* controls = scene.findObjectOfType<SetSkillController>();
    ASSERT_TRUE(controls);
    frames(1);
    ASSERT_TRUE(controls->spell1->click());
    EXPECT_EQ(moved(), (std::map<std::string, int>{{"03", 1}, {"05", 1}}));
    EXPECT_EQ(savedCount("05"), 1);
}

TEST_F(QuestSources, APickUpCountsOnce) {
    auto* picker = player->getComponent<PickWeapon>();
    picker->setThrow();
    frames(1);
    eng::Object& lying =
        scene.instantiate(*content->templates->find("weapons/axe"), {-4, -3, 0}, {0, 0, 0});
    lying.setTag("unweapon");
    picker->onTriggerStay(*lying.getComponentInChildren<eng::Collider>());
    picker->pickUpWeapon();
    EXPECT_EQ(moved(), (std::map<std::string, int>{{"04", 1}}));
}

TEST_F(QuestSources, AWinCountsOnTheWinQuestAndTheOutcomeSavesTheQuests) {
    SystemDamage& referee = *SystemDamage::instance;
    if (!referee.QuestController)
        referee.QuestController = scene.findObjectOfType<QuestControllerUI>();
    referee.trueDeathAllEnemy = true;
    frames(1);
    EXPECT_EQ(moved(), (std::map<std::string, int>{{"06", 1}}));
    EXPECT_EQ(savedCount("06"), 1);
    referee.hidePopUp();

    content->catalogue->findQuest("01")->number += 3;  // kills counted during the battle
    referee.trueDeath = true;
    frames(1);
    EXPECT_EQ(savedCount("01"), 3) << "the defeat writes what the battle counted";
}

}  // namespace
