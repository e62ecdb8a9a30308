// The power buttons of a control layout: counts shown with a cap of 10, buttons disabled
// with nothing stored, each use spending a unit, counting on the quest and saving.
#include <filesystem>

#include "engine/platform/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/save_system.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "weapon_fixture.h"
#include "weapons/set_skill_controller.h"

namespace weapon_test {
namespace {

// Wires four powers, buttons and labels into one control layout and spends units by direct calls
// or a click. A use changes the stored amount and the quest at once, while labels and button
// states are read after a frame. The displayed count is kept apart from the stored one, since it
// is capped at 10 and refilled when it runs out. The save screens are attached only in the last
// test, so the others spend units without them.
class PowerButtons : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        eng::Object& hud = scene.createObject("Controls");
        joy = &hud.addComponent<SetSkillController>();
        // Index i serves slot i + 1: powers[0] has id "01" and becomes pow1, with its label placed
        // under its button.
        for (int i = 0; i < 4; ++i) {
            powers[i].id = "0" + std::to_string(i + 1);
            eng::Object& b = scene.createObject("Spell" + std::to_string(i + 1), &hud);
            buttons[i] = &b.addComponent<eng::Button>();
            labels[i] = &scene.createObject("Amount", &b).addComponent<eng::Text>();
        }
        joy->pow1 = &powers[0], joy->pow2 = &powers[1], joy->pow3 = &powers[2],
        joy->pow4 = &powers[3];
        joy->spell1 = buttons[0], joy->spell2 = buttons[1], joy->spell3 = buttons[2];
        joy->spell4 = buttons[3];
        joy->amount1 = labels[0], joy->amount2 = labels[1], joy->amount3 = labels[2];
        joy->amount4 = labels[3];
        // All four slots count on this one quest, so its number is the sum of uses across them.
        joy->questSpell = &uses;
    }

    SetSkillController* joy = nullptr;
    Power powers[4];
    eng::Button* buttons[4] = {};
    eng::Text* labels[4] = {};
    Quest uses;
};

TEST_F(PowerButtons, ShowTheStoredCountUpToTenAndDisableAtZero) {
    // The amounts cover below the cap, above it, empty, and exactly at it.
    powers[0].amount = 4;
    powers[1].amount = 15;
    powers[2].amount = 0;
    powers[3].amount = 10;
    frames(1);
    EXPECT_EQ(labels[0]->text, "4");
    EXPECT_EQ(labels[1]->text, "10");
    EXPECT_EQ(labels[2]->text, "0");
    EXPECT_EQ(labels[3]->text, "10");
    EXPECT_FALSE(buttons[2]->enabled());

    for (int use = 1; use <= 4; ++use) {
        joy->consumePow1();
        frames(1);
        EXPECT_EQ(powers[0].amount, 4 - use);
        EXPECT_EQ(labels[0]->text, std::to_string(4 - use));
        // True after uses 1 to 3, which leave 3, 2 and 1 units, and false after the fourth, which
        // leaves 0.
        EXPECT_EQ(buttons[0]->enabled(), use < 4);
    }
    // Calling the method passes by the disabled button, so the method itself has to refuse at zero
    // and not go negative.
    joy->consumePow1();
    joy->consumePow3();
    EXPECT_EQ(powers[0].amount, 0);
    EXPECT_EQ(powers[2].amount, 0);
    EXPECT_EQ(uses.number, 4) << "a use with nothing stored counts nothing";
}

TEST_F(PowerButtons, CappedLabelCountsDownAndThenShowsWhatIsLeft) {
    powers[1].amount = 15;
    frames(1);
    // Nine uses take the stored amount from 15 to 6, but the label counts down from its cap, 10 -
    // 9 = 1. The tenth use empties the displayed count, and the label then takes the 5 still
    // stored.
    for (int i = 0; i < 9; ++i) joy->consumePow2();
    frames(1);
    EXPECT_EQ(labels[1]->text, "1");
    joy->consumePow2();
    frames(1);
    EXPECT_EQ(powers[1].amount, 5);
    EXPECT_EQ(labels[1]->text, "5");
    EXPECT_TRUE(buttons[1]->enabled());
}

TEST_F(PowerButtons, EachUseIsBoundOnItsButtonAndCountsOnTheQuest) {
    powers[3].amount = 2;
    // The listener names its method as text, so renaming consumePow4 would break this binding
    // without a compile error.
    buttons[3]->onClick.push_back({&joy->object(), "consumePow4", false, 0});
    frames(1);
    buttons[3]->click();
    EXPECT_EQ(powers[3].amount, 1);
    EXPECT_EQ(uses.number, 1);
}

TEST_F(PowerButtons, EachUseWritesTheQuestAndThePowerFiles) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ragbrawl_power_buttons_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(eng::setDataFolder(dir.string()));
    eng::Object& screens = scene.createObject("Screens");
    auto& store = screens.addComponent<PowerUI>();
    auto& quests = screens.addComponent<QuestControllerUI>();
    // The saved list follows this order, so P[0] below is powers[0].
    for (Power& p : powers) store.power.push_back(&p);
    uses.id = "05";
    quests.quest.push_back(&uses);
    joy->powerUI = &store;
    joy->questControllerUI = &quests;
    powers[0].amount = 3;
    frames(1);

    joy->consumePow1();
    // Loaded with no frame in between: the use itself writes both files. The amount is 3 - 1 = 2.
    std::optional<PowerData> saved = SaveSystem::LoadPower();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->P.size(), 4u);
    EXPECT_EQ(saved->P[0].number, 2);
    std::optional<QuestData> progress = SaveSystem::LoadQuest();
    ASSERT_TRUE(progress);
    ASSERT_EQ(progress->Q.size(), 1u);
    EXPECT_EQ(progress->Q[0].number, 1);
    // The data folder setting outlives this test's objects, so it is put back before the directory
    // is deleted.
    eng::resetDataFolder();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace weapon_test
