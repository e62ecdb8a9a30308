// The survival battle as `--survival` starts it, from the shipped content: the player who
// falls is offered the revival, a watched video brings a new fighter in at the spawn point,
// and the battle goes on with its kills, coins and wave; the offer comes once.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "game/content.h"
#include "game/services.h"
#include "game/survival_start.h"
#include "modes/battle_ui.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"
#include "tests/fixtures/temp_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SurvivalRevivalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::random().setSeed(4);
        const std::string dir = data.path();
        const char* args[] = {"ragbrawl", "--headless", "--data-dir", dir.c_str()};
        ASSERT_LT(app.parse(4, args), 0);
        ASSERT_EQ(content.load(contentFolder()), "");
        content.ads.headlessOutcome = "always";  // every video is watched to the end
        installServices(app, content);
        ASSERT_EQ(buildSurvival(app, content, false), "");
        seconds(1);
        local = app.scene().findObjectOfType<CreateSurvival>()->running();
        ASSERT_TRUE(local && local->playerManager && local->battleUI);
    }
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) {
            app.scene().frame(kFrame);
            if (app.afterFrame) app.afterFrame();  // the program's start presses its button
        }
    }
    /// The fighter's death as a last hit brings it.
    void fall(PlayerManager& p) {
        p.HP = 0;
        p.object().sendMessage("Damage", 1.0f);
        seconds(1.5f);  // past the referee's lose delay: the offer shows
    }

    fixtures::TempFolder data;
    eng::log::LogCapture quiet;
    eng::App app;
    GameContent content;
    LocalForSurvival* local = nullptr;
};

TEST_F(SurvivalRevivalTest, AWatchedVideoRevivesThePlayerAndKeepsTheBattlesCounts) {
    // Six kills: the reward of the 6-10 bracket, and the second wave begun.
    for (int i = 0; i < 6; ++i) local->death();
    seconds(kFrame);
    ASSERT_FLOAT_EQ(local->sumCoin, 60);
    ASSERT_EQ(local->wave, 1);
    const int enemyHP = local->HpStart;
    eng::Ref<PlayerManager> first = local->playerManager;
    fall(*first);
    BattleUI& hud = *local->battleUI;
    ASSERT_TRUE(hud.Rivival->activeInHierarchy());
    hud.BtnRivival->click();
    seconds(content.ads.videoSeconds + 1);

    PlayerManager* revived = local->playerManager.get();
    ASSERT_TRUE(revived);
    EXPECT_NE(revived, first.get());
    EXPECT_GT(revived->HP, 0);
    EXPECT_EQ(revived->object().parent(), local->player.get());  // at the spawn point
    EXPECT_TRUE(local->secondchange);
    EXPECT_FALSE(hud.popUp->activeSelf());
    EXPECT_FLOAT_EQ(local->sumKills, 6);
    EXPECT_FLOAT_EQ(local->sumCoin, 60);
    EXPECT_EQ(local->wave, 1);
    EXPECT_EQ(local->HpStart, enemyHP);

    // A second fall is final: the loss popup, with the reward, and no offer.
    fall(*revived);
    EXPECT_FALSE(hud.Rivival->activeInHierarchy());
    EXPECT_TRUE(hud.lose->activeInHierarchy());
    EXPECT_EQ(hud.LCoins->text, "60");
}

}  // namespace
