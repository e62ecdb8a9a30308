// The quest screen played by a script, as `--screen quests --script` runs it: the claim of
// a finished quest pays the wallet once and the quest file keeps it done.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "progression/catalogue.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "shop/quest_controller_ui.h"
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using fixtures::Outcome;
using fixtures::ragbrawl;

TEST(QuestScript, ClaimingAFinishedQuestPaysTheWalletAndStaysDoneAfterARestart) {
    fixtures::TempFolder data;
    ASSERT_TRUE(eng::setDataFolder(data.path()));
    std::string error;
    std::unique_ptr<Catalogue> catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
    ASSERT_TRUE(catalogue) << error;
    // Progress from earlier play: the wheel quest finished, not yet claimed.
    QuestControllerUI progress;
    progress.quest = catalogue->quests();
    catalogue->findQuest("07")->number = 5;
    ASSERT_TRUE(progress.SaveQuest());

    const std::string scripts = std::string(RAGBRAWL_SOURCE_DIR) + "/tests/wallet";
    Outcome run = ragbrawl("--headless --screen quests --data-dir " + data.path() + " --script " +
                           scripts + "/claim_quest.script");
    EXPECT_EQ(run.code, 0) << run.out;

    EXPECT_EQ(eng::Preferences().getInt(prefkey::AllCoins), 300);
    std::optional<QuestData> saved = SaveSystem::LoadQuest();
    ASSERT_TRUE(saved);
    bool done = false;
    for (const auto& q : saved->Q)
        if (q.id == "07") done = q.CheckClaim && q.CheckReceived;
    EXPECT_TRUE(done) << "the claim reaches the quest file";

    // The next run starts from the files: the quest is done and the coins are there.
    run = ragbrawl("--headless --screen quests --data-dir " + data.path() + " --script " + scripts +
                   "/claimed_quest_after_restart.script");
    EXPECT_EQ(run.code, 0) << run.out;
    eng::resetDataFolder();
}

}  // namespace
