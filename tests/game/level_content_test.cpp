// The adventure as content: the level select's 45 buttons copied from one button into five
// tiers, each launching its level's battle template, the faces of locked, next, unreached
// and played levels, and a level pressed on the level select running with its HUD.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/screens.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "core/audio.h"
#include "enemies/enemy_manager.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/levels.h"
#include "game/services.h"
#include "modes/battle_ui.h"
#include "modes/check_phase.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/star_controller.h"
#include "progression/catalogue.h"
#include "progression/coins.h"
#include "tests/fixtures/temp_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Stands for the game's menu: keeps the operations asked of it.
struct MenuLog : eng::Component {
    ENG_COMPONENT(MenuLog)
  public:
    // The messages in the order they came. Tests compare the whole list, so an extra or repeated
    // message fails as surely as a missing one.
    std::vector<std::string> got;
    void Home() { got.emplace_back("Home"); }
    void ChoiceLevel() { got.emplace_back("ChoiceLevel"); }
    void Reload() { got.emplace_back("Reload"); }
    void checkPauseMenu() { got.emplace_back("checkPauseMenu"); }
    void GamePlayUI() { got.emplace_back("GamePlayUI"); }
    // The game's code does not know this type and can reach it only by message name. An operation
    // that is not registered here would never show up in `got`.
    static void describe(eng::TypeInfo<MenuLog>& t) {
        t.message("Home", &MenuLog::Home)
            .message("GamePlayUI", &MenuLog::GamePlayUI)
            .message("ChoiceLevel", &MenuLog::ChoiceLevel)
            .message("Reload", &MenuLog::Reload)
            .message("checkPauseMenu", &MenuLog::checkPauseMenu);
    }
};

// Content and table are loaded once for the whole suite and shared, while each test has its own
// app, scene and data folder. Tests must therefore leave the templates as they are and change only
// live objects in the scene.
class LevelContent : public ::testing::Test {
  protected:
    // The order matters: the table is read against the loaded catalogue and templates, and the
    // battle templates are then built from the table into the same content. Each step stops the
    // setup if it reports an error.
    static void SetUpTestSuite() {
        content = new GameContent;
        ASSERT_EQ(content->load(contentFolder()), "");
        ASSERT_EQ(readLevelTable(levelTableFile(contentFolder()), *content->catalogue,
                                 *content->templates, table),
                  "");
        ASSERT_EQ(addLevelTemplates(*content, table), "");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    // The data folder is redirected before the services are installed, so that what they read or
    // save stays in this test's temporary folder.
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        const char* args[] = {"ragbrawl", "--headless"};
        ASSERT_LT(app.parse(2, args), 0);
        installServices(app, *content);
    }
    // The data folder is a setting of the whole process, so it is put back here, while the
    // temporary folder still exists, and does not leak into other tests.
    void TearDown() override { eng::resetDataFolder(); }

    /// The level select opened as a screen and started.
    StarController& openLevels() {
        // An EXPECT and not an ASSERT, since gtest's ASSERT can only be used in functions that
        // return void and this one returns a reference. If the screen fails to open, the
        // dereference below has nothing to point to.
        EXPECT_EQ(eng::openScreen(scene(), *content->templates, "levels"), "");
        frames(2);
        return *scene().findObjectOfType<StarController>();
    }
    eng::Scene& scene() { return app.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene().frame(kFrame);
    }
    // The battles still in play. One that was asked to be destroyed can still be found in the
    // scene for a while, so it is left out; a restarted level would otherwise count twice.
    std::vector<Local*> battles() {
        std::vector<Local*> out;
        for (Local* l : scene().findObjectsOfType<Local>())
            if (!l->object().destroyRequested()) out.push_back(l);
        return out;
    }

    static GameContent* content;
    static LevelTable table;
    eng::log::LogCapture quiet;
    fixtures::TempFolder data;
    eng::App app;
};
GameContent* LevelContent::content = nullptr;
LevelTable LevelContent::table;

TEST_F(LevelContent, FortyFiveButtonsInFiveTiersEachLaunchingItsOwnLevel) {
    StarController& stars = openLevels();
    // Asserted because the loop below indexes all 45 entries.
    ASSERT_EQ(stars.Phase.size(), 45u);
    const eng::Ref<eng::Object>* panels[] = {&stars.Beginner, &stars.Inter, &stars.Advan,
                                             &stars.Exper, &stars.Master};
    for (int i = 0; i < 45; ++i) {
        SCOPED_TRACE(i + 1);
        Phase* p = stars.Phase[i].phase.get();
        ASSERT_NE(p, nullptr);
        // Nine buttons to a tier: index 8, level 9, gives panel 0, index 9, level 10, gives panel
        // 1, and index 44, level 45, gives panel 4.
        EXPECT_TRUE(p->object().isChildOf(*panels[i / 9]->get()));
        // Compares addresses, so the button must refer to the very template in the content and not
        // to a copy of it.
        EXPECT_EQ(p->wave.get(), content->templates->find("levels/" + std::to_string(i + 1)));
        EXPECT_EQ(p->Played.get(), content->templates->find("fighters/player"));
    }
    // Each tier's panel knows the stars of the table that open the next.
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(panels[t]->get()->getComponent<CheckPhase>()->conditionStar, table.unlockNext[t]);
    // Only the first tier is shown, and its page dot lit.
    EXPECT_TRUE(stars.Beginner->activeSelf());
    EXPECT_FALSE(stars.Inter->activeSelf());
    EXPECT_FLOAT_EQ(stars.dot1->color.a, 1.0f);
    EXPECT_LT(stars.dot2->color.a, 1.0f);
}

TEST_F(LevelContent, EachBattleTemplateHoldsItsRowOfTheTable) {
    for (const LevelRow& row : table.levels) {
        SCOPED_TRACE(row.level);
        const eng::Object* t = content->templates->find("levels/" + std::to_string(row.level));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), "Arena");  // the fighters reach their battle by this path
        const auto* local = t->getComponent<Local>();
        ASSERT_NE(local, nullptr);
        EXPECT_EQ(local->numberEnemysMapHave, row.kills);
        EXPECT_EQ(local->AmoutEnemysAccepted, row.atOnce);
        EXPECT_FLOAT_EQ(local->TimeToCheckEnemys, row.topUp);
        EXPECT_EQ(local->HP, row.hp);
        EXPECT_EQ(local->coinReward, row.coins);
        EXPECT_EQ(local->weaponsE, row.weapons);
        EXPECT_EQ(local->LocalEnemys.size(), table.layout(row.layout)->spawns.size());
        EXPECT_EQ(t->getComponentsInChildren<EnemyManager>(true).size(), static_cast<size_t>(row.placed));
        const eng::Object* hazards = t->find("Hazards");
        // A level without hazards may lack the Hazards object altogether, which counts as 0 and
        // must agree with an empty list in the row.
        EXPECT_EQ(hazards ? hazards->children().size() : 0, row.hazards.size());
        EXPECT_TRUE(t->getComponentsInChildren<Audio>(true).empty()) << "the game's one sound manager";
        EXPECT_EQ(t->find("Background")->getComponent<eng::SpriteRenderer>()->sprite, row.backdrop);
    }
}

TEST_F(LevelContent, FacesFollowTheStarsAndTiersUnlockByThem) {
    struct Case {
        const char* name;
        std::vector<int> beginnerStars;  // ratings of levels 1 to 9
        int level;                       // the button looked at
        const char* face;
        bool enabled;
        int starsShown;
    };
    // Tier two opens at 18 stars, which is nine levels rated 2. Eight levels rated 2 and one rated
    // 1 make 17, one short. An unreached level in an open tier can still be pressed; only a locked
    // tier disables its buttons.
    const Case cases[] = {
        {"no stars: the first level is next", {}, 1, "ui/level_current", true, 0},
        {"no stars: the second is unreached", {}, 2, "ui/level_open", true, 0},
        {"no stars: the next tier is locked", {}, 10, "ui/level_locked", false, 0},
        {"a won level is played with its stars", {2}, 1, "ui/level_done", true, 3},
        {"the level after a won one is next", {2}, 2, "ui/level_current", true, 0},
        {"a tier one star short stays locked", {2, 2, 2, 2, 2, 2, 2, 2, 1}, 10, "ui/level_locked", false, 0},
        {"enough stars open the next tier", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 10, "ui/level_current", true, 0},
    };
    // The last two cases are worked out for 18, so a changed table fails here with a clear cause
    // and not as a wrong face further down.
    ASSERT_EQ(table.unlockNext[0], 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ratings and unlocked tiers live in the scene, so each case opens the level select in an
        // app of its own and not in the fixture's.
        eng::App fresh;
        const char* args[] = {"ragbrawl", "--headless"};
        ASSERT_LT(fresh.parse(2, args), 0);
        installServices(fresh, *content);
        ASSERT_EQ(eng::openScreen(fresh.scene(), *content->templates, "levels"), "");
        fresh.scene().frame(kFrame);
        auto& stars = *fresh.scene().findObjectOfType<StarController>();
        for (size_t i = 0; i < c.beginnerStars.size(); ++i) stars.Phase[i].phase->IsStar = c.beginnerStars[i];
        for (int i = 0; i < 3; ++i) fresh.scene().frame(kFrame);  // Beginner sums its stars
        // Level 9 gives tier 0 and level 10 gives tier 1. The second panel is hidden when the
        // screen opens, so it is shown and given a few frames before its button is looked at.
        stars.showTier((c.level - 1) / 9);
        for (int i = 0; i < 3; ++i) fresh.scene().frame(kFrame);
        Phase& p = *stars.Phase[c.level - 1].phase;
        EXPECT_EQ(p.getComponent<eng::Image>()->sprite, c.face);
        EXPECT_EQ(p.getComponent<eng::Button>()->interactable, c.enabled);
        int shown = 0;
        // activeSelf() is a bool, so the sum is the number of star images shown.
        for (eng::Image* s : {p.star1.get(), p.star2.get(), p.star3.get()}) shown += s->object().activeSelf();
        EXPECT_EQ(shown, c.starsShown);
        if (c.starsShown) {
            // A won level shows all three star images and tells its rating by their pictures: a
            // rating of 2 makes the second gold and leaves the third silver.
            EXPECT_EQ(p.star2->sprite, "ui/star_gold");
            EXPECT_EQ(p.star3->sprite, "ui/star_silver");
        }
    }
}

TEST_F(LevelContent, PressingALevelButtonStartsItsBattleWithTheHud) {
    StarController& stars = openLevels();
    Phase& button = *stars.Phase[2].phase;  // level 3
    // Goes through the button and not straight to ActionWave(), so the wiring from the press to
    // the battle is tested as well.
    ASSERT_TRUE(button.getComponent<eng::Button>()->click());
    frames(2);
    ASSERT_EQ(battles().size(), 1u);
    Local& local = *battles().front();
    const LevelRow& row = table.levels[2];
    EXPECT_EQ(local.Phase.get(), &button);
    EXPECT_EQ(local.numberEnemysMapHave, row.kills);
    EXPECT_EQ(local.HP, row.hp);
    EXPECT_EQ(local.enemyManager.size(), static_cast<size_t>(row.placed));
    // The enemies standing at start belong to this battle and show on the live HUD.
    eng::Object* enemyBar = scene().findPath("/Menu/Canvas/BattleUI/EnemyBar");
    // Found by its path in the running scene and compared by address below, so a slider still tied
    // to the bar inside a template would not pass.
    ASSERT_TRUE(enemyBar);
    for (const auto& e : local.enemyManager) {
        EXPECT_EQ(e->systemDamage.get(), local.system.get());
        EXPECT_TRUE(e->Slider && &e->Slider->object() == enemyBar);
        EXPECT_EQ(e->local.get(), &local);
    }
    // The player stands at the spawn point, tied to this battle's referee.
    ASSERT_TRUE(local.playerManager);
    EXPECT_TRUE(local.playerManager->object().isChildOf(*local.played));
    EXPECT_EQ(local.playerManager->systemDamage.get(), local.system.get());
    // The HUD runs with its popup hidden; the referee reports to it and to the level list.
    ASSERT_TRUE(local.battleUI);
    EXPECT_TRUE(local.battleUI->object().activeInHierarchy());
    EXPECT_FALSE(local.battleUI->popUp->activeSelf());
    EXPECT_EQ(local.system->battleUI.get(), local.battleUI.get());
    EXPECT_EQ(local.system->StarC.get(), &stars);
}

TEST_F(LevelContent, UnderTheMenuALevelButtonSwitchesTheScreensToTheBattle) {
    eng::Object& menuObject = scene().createObject("Menu");
    auto& menu = menuObject.addComponent<MenuLog>();
    // The screen is placed under the menu object by hand, unlike in openLevels(), so the button
    // has a menu above it that can take its message.
    scene().instantiate(*content->templates->find("screens/levels"), &menuObject);
    frames(2);
    auto& stars = *scene().findObjectOfType<StarController>();
    ASSERT_TRUE(stars.Phase[0].phase->getComponent<eng::Button>()->click());
    // The press asks the menu for the battle screen once and for nothing else.
    EXPECT_EQ(menu.got, std::vector<std::string>{"GamePlayUI"});
    EXPECT_EQ(battles().size(), 1u) << "in the same frame as the press";
}

TEST_F(LevelContent, TheLossPopupsRetryStartsTheLevelAfreshWithoutAMenu) {
    StarController& stars = openLevels();
    // Starts the battle without pressing the button, since the press has its own test.
    stars.Phase[0].phase->ActionWave();
    frames(2);
    Local* first = battles().front();
    // A mark on the first battle: if the retry kept that battle going, the count would still be 2
    // and not 0.
    first->sumKills = 2;
    BattleUI& hud = *first->battleUI;
    // Brings up the loss popup, whose retry button is pressed next. No menu stands in the scene,
    // so the restart has to happen without one.
    hud.GameOver2();
    ASSERT_TRUE(hud.LBtnReload->click());
    frames(2);
    ASSERT_EQ(battles().size(), 1u);
    Local& again = *battles().front();
    EXPECT_NE(&again, first);
    EXPECT_FLOAT_EQ(again.sumKills, 0);
    // The new fighters are tied to the new battle, not the one that ended.
    EXPECT_EQ(again.playerManager->systemDamage.get(), again.system.get());
    // Counts every battle found, with no filter for those waiting to be destroyed as in battles(),
    // so the old one has to be really gone.
    EXPECT_EQ(scene().findObjectsOfType<Local>().size(), 1u);
}

TEST_F(LevelContent, ThePopupsButtonsAskTheMenuAndPayTheReward) {
    auto& menu = scene().createObject("Menu").addComponent<MenuLog>();
    StarController& stars = openLevels();
    stars.Phase[0].phase->ActionWave();
    frames(2);
    Local& local = *battles().front();
    BattleUI& hud = *local.battleUI;
    // The reward needs a wallet to go into. One already in the scene is used, so that there are
    // never two, and otherwise one is made.
    auto* wallet = scene().findObjectOfType<Coins>(true);
    if (!wallet) wallet = &scene().createObject("Wallet").addComponent<Coins>();
    hud.coins = wallet;
    struct Case {
        const char* name;
        eng::Button* button;
        const char* asked;
        int paid;  // coins paid by the press, of a reward of 17
        // Rows that leave this out press their button with the victory popup up. That includes
        // pause, which must pay nothing even while a reward is waiting.
        bool victory = true;  // the popup shown
    };
    eng::Button* pause = hud.object().find("Pause")->getComponent<eng::Button>();
    const Case cases[] = {
        {"victory: collect and go home", hud.VBtnHome.get(), "Home", 17},
        {"victory: back to the levels", hud.VBtnNext.get(), "ChoiceLevel", 17},
        {"victory: play again", hud.VBtnReload.get(), "Reload", 17},
        {"loss: home", hud.LBtnHome.get(), "Home", 0, false},
        {"loss: retry", hud.LBtnReload.get(), "Reload", 0, false},
        {"pause", pause, "checkPauseMenu", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        menu.got.clear();
        // What was paid is set back to 0 so that each press is measured alone. The reward of 17.9
        // must pay 17: coins are cut to whole ones, where rounding to the nearest would give 18.
        hud.coinsPaid = 0;
        hud.sumCoins = 17.9f;
        local.battleUI = nullptr;  // the controller would write its own reward over ours
        c.victory ? hud.GameWin() : hud.GameOver2();
        frames(1);  // the button's half of the popup follows its content
        ASSERT_TRUE(c.button->object().activeInHierarchy());
        ASSERT_TRUE(c.button->click());
        EXPECT_EQ(menu.got, std::vector<std::string>{c.asked});
        EXPECT_EQ(hud.coinsPaid, c.paid);
    }
    EXPECT_EQ(pause->binding, "pause");
}

}  // namespace
