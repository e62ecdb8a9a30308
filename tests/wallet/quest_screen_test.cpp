// The quest screen built from the shipped template and catalogue: one row per quest, the
// rows following their records, claims paid once and kept across a restart.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "progression/coins.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "shop/quest_button_ui.h"
#include "shop/quest_controller_ui.h"
#include "tests/wallet/content_fixture.h"

namespace wallet_test {
namespace {

// Opens the quest screen from its shipped template and checks that rows and quest records stay in
// step. The records belong to the catalogue shared by the whole suite, so a test changes a record
// directly, runs a frame and reads the row. Claims go the other way, from the row to the record,
// the wallet and the quest file. restart() imitates a new run by rebuilding the scene over
// authored records while the data folder stays.
class QuestScreen : public ShippedContent {
  protected:
    void TearDown() override {
        scene.reset();  // before the records go back and the data folder goes
        ShippedContent::TearDown();
    }
    /// A fresh scene with the screen on a 1280 x 720 canvas, after its first frame.
    void open() {
        scene = std::make_unique<eng::Scene>();
        auto& ui = scene->addSystem<eng::UISystem>(*scene);
        ui.setScreenSize({1280, 720});
        eng::Object& canvas = scene->createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        screen = &scene->instantiate(*content->templates->find("screens/quests"), &canvas);
        frames(1);
    }
    /// The records as a new run finds them: authored values, then the quest file.
    void restart() {
        // The old screen goes first so that it never sees the records change back. The preferences
        // and the quest file are left alone, so progress found after open() has been read from
        // them.
        scene.reset();
        for (auto& [q, authored] : quests) *q = authored;
        open();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->frame(0.125f);
    }
    QuestButtonUI& row(const char* id) {
        for (QuestButtonUI* r : scene->findObjectsOfType<QuestButtonUI>())
            if (r->idQuest == id) return *r;
        // A failure recorded this way doesn't end the test, so the caller still gets a row to work
        // with.
        ADD_FAILURE() << "no row for quest " << id;
        return *scene->findObjectOfType<QuestButtonUI>();
    }
    // An empty reference counts as not shown, and so does an object whose parent is switched off.
    static bool shown(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }
    int coins() { return eng::Preferences().getInt(prefkey::AllCoins); }

    std::unique_ptr<eng::Scene> scene;
    eng::Object* screen = nullptr;
};

TEST_F(QuestScreen, OneRowPerQuestShowsItsRecord) {
    // Set before the screen opens, so the very first frame has to show progress made elsewhere.
    quest("01").number = 12;
    open();
    const auto rows = scene->findObjectsOfType<QuestButtonUI>();
    ASSERT_EQ(rows.size(), content->catalogue->quests().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Quest& q = *content->catalogue->quests()[i];
        SCOPED_TRACE(q.id);
        EXPECT_EQ(rows[i]->idQuest, q.id) << "rows keep the catalogue's order";
        EXPECT_EQ(rows[i]->nameQuest->text, q.Description);
        EXPECT_EQ(rows[i]->CostPresent->text, std::to_string(q.present));
        EXPECT_EQ(rows[i]->image->sprite, q.iconQuest);
        EXPECT_EQ(rows[i]->numberProcess->text,
                  std::to_string(q.number) + " / " + std::to_string(q.numberMax));
        EXPECT_TRUE(shown(rows[i]->process));
        EXPECT_FALSE(shown(rows[i]->Claim));
    }
    // The bar's length is its right anchor: the finished share of the target, divided as floats so
    // that it isn't cut to 0.
    EXPECT_FLOAT_EQ(row("01").processBar->anchorMax.x, 12.0f / quest("01").numberMax);
}

TEST_F(QuestScreen, RowsFollowTheirRecordFromProgressToClaimToDone) {
    Quest& q = quest("06");
    open();
    QuestButtonUI& r = row("06");
    // One short of the target, the last count at which the row still shows progress.
    q.number = q.numberMax - 1;
    frames(1);
    EXPECT_TRUE(shown(r.process));
    EXPECT_FALSE(shown(r.Claim));
    q.number += 1;  // the event that completes it
    frames(1);
    EXPECT_EQ(r.numberProcess->text,
              std::to_string(q.numberMax) + " / " + std::to_string(q.numberMax));
    // The test only raised the number, so the claim mark must have been set while the frame ran.
    EXPECT_TRUE(q.checkClaim);
    EXPECT_FALSE(shown(r.process));
    EXPECT_TRUE(shown(r.Claim));
    EXPECT_FALSE(shown(r.Received));

    r.Claim->getComponent<eng::Button>()->click();
    // The number is now 5 above the target. The row must go by the received mark and not fall back
    // to progress or offer the claim again.
    q.number += 5;  // counting goes on past the target
    frames(1);
    EXPECT_TRUE(q.checkReceived);
    EXPECT_FALSE(shown(r.process));
    EXPECT_FALSE(shown(r.Claim));
    EXPECT_TRUE(shown(r.Received));
}

TEST_F(QuestScreen, AClaimPaysOnceAndIsKeptAfterARestart) {
    Quest& q = quest("04");
    q.number = q.numberMax;
    eng::Preferences().setInt(prefkey::AllCoins, 50);
    open();
    QuestButtonUI& r = row("04");
    r.ClaimQuest();
    r.ClaimQuest();  // a second press in the same frame
    // Six frames of 0.125 s are 0.75 s, longer than the half second a coin change needs.
    frames(6);
    EXPECT_EQ(coins(), 50 + q.present);
    ASSERT_TRUE(SaveSystem::exists<QuestData>()) << "a claim writes the quest file";

    restart();
    // restart() put the authored record back, so the received mark has to come from the quest
    // file.
    EXPECT_TRUE(quest("04").checkReceived);
    QuestButtonUI& again = row("04");
    EXPECT_FALSE(shown(again.Claim));
    // ClaimQuest is called directly although its button is hidden, because the refusal must not
    // depend on the button.
    again.ClaimQuest();
    frames(6);
    EXPECT_EQ(coins(), 50 + q.present);
}

TEST_F(QuestScreen, ACompletedUnclaimedQuestStillOffersItsClaimAfterARestart) {
    Quest& q = quest("07");
    open();
    q.number = q.numberMax;
    frames(1);
    // Nothing is claimed here, so the test writes the quest file itself before the restart.
    scene->findObjectOfType<QuestControllerUI>()->SaveQuest();
    restart();
    EXPECT_EQ(quest("07").number, quest("07").numberMax);
    EXPECT_TRUE(shown(row("07").Claim));
}

TEST_F(QuestScreen, AClaimWithNoWalletPaysNothingAndStaysClaimable) {
    Quest& q = quest("02");
    q.number = q.numberMax;
    open();
    // The wallet comes with the screen, so it has to be taken out after open(). The frame lets the
    // screen run without it.
    scene->destroy(*scene->findObjectOfType<Coins>());
    frames(1);
    eng::log::LogCapture log;
    row("02").ClaimQuest();
    EXPECT_TRUE(log.containsError("no wallet"));
    // The record must stay unreceived when nobody can be paid, or the player would lose the reward
    // for good.
    EXPECT_FALSE(q.checkReceived);
    frames(1);
    EXPECT_TRUE(shown(row("02").Claim));
}

}  // namespace
}  // namespace wallet_test
