// The quest counters of the battle, as the shipped templates wire them: each gameplay
// event raises its own quest by one and no other, and the quest file is written where
// the game promises it.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "progression/save_system.h"
#include "shop/quest_controller_ui.h"
#include "tests/wallet/content_fixture.h"
#include "weapons/pick_weapon.h"
#include "weapons/set_skill_controller.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"

namespace wallet_test {
namespace {

// Sets off one gameplay event at a time in a scene built from the shipped templates, then compares
// the quest counters that moved, and the counts read back from the quest file, with exact numbers.
// Setup adds the scene's systems before it instantiates the arena, its helpers and the two
// fighters, and one frame brings them to life. The tests drive components directly and run a frame
// where the effect is due in the next update.
class QuestSources : public ShippedContent {
  protected:
    void SetUp() override {
        ShippedContent::SetUp();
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
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }
    // Gives -1 both when no quest data loads and when the id is absent, so a saved count of 0
    // stays distinct from a missing one.
    int savedCount(const char* id) const {
        std::optional<QuestData> saved = SaveSystem::LoadQuest();
        if (!saved) return -1;
        for (const auto& q : saved->Q)
            if (q.id == id) return q.number;
        return -1;
    }

    eng::log::LogCapture log;
    eng::Scene scene;
    eng::Object* player = nullptr;
};

TEST_F(QuestSources, APowerButtonCountsTheUnitAndTheSpellAndSavesAtOnce) {
    // Sets the stock itself, so the press does not depend on the amount the content ships with.
    content->catalogue->findPower("01")->amount = 2;
    auto* controls = scene.findObjectOfType<SetSkillController>();
    ASSERT_TRUE(controls);
    frames(1);
    ASSERT_TRUE(controls->spell1->click());
    EXPECT_EQ(moved(), (std::map<std::string, int>{{"03", 1}, {"05", 1}}));
    // No frame runs between the click and this read, so the click itself has to write the file.
    EXPECT_EQ(savedCount("05"), 1);
}

TEST_F(QuestSources, APickUpCountsOnce) {
    auto* picker = player->getComponent<PickWeapon>();
    // The hand is emptied first, and the throw needs a frame to take effect.
    picker->setThrow();
    frames(1);
    eng::Object& lying =
        scene.instantiate(*content->templates->find("weapons/axe"), {-4, -3, 0}, {0, 0, 0});
    lying.setTag("unweapon");
    // The trigger report is handed over directly, so no physics step is needed before the pick-up.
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

    // The live count goes from 0 to 3 without a save, so a 3 in the file comes from the defeat.
    quest("01").number += 3;  // kills counted during the battle
    referee.trueDeath = true;
    frames(1);
    EXPECT_EQ(savedCount("01"), 3) << "the defeat writes what the battle counted";
}

}  // namespace
}  // namespace wallet_test
