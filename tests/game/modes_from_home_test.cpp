// Survival and two-player battles started from the home screen's buttons, in the program's
// scene from the shipped content: each battle is a whole "/Arena" whose fighters reach its
// own parts, the menu shows its HUD, a reload's new battle is the one the new fighters
// reach, and going home ends it; the player's fighter wears the worn costume and follows the
// vibration setting.
#include <gtest/gtest.h>

#include "enemies/cotsume_controller.h"
#include "enemies/enemy_manager.h"
#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "game/content.h"
#include "game/game_scene.h"
#include "modes/battle_ui.h"
#include "modes/menus/setting_menu_ui.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/survival/local_for_survival.h"
#include "progression/catalogue.h"
#include "progression/cotsume.h"
#include "progression/setting_controller_ui.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/game/program_start.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::string kRightHome = "/Menu/Canvas/HomeMenuUI/MainScreenUI/Home/RightDock/RightHome/";

struct ModeCase {
    const char* name;
    const char* button;  // below the home's right column
    const char* hud;     // the menu's screen for the battle
    bool twoPlayers;
};

class ModesFromHome : public ::testing::TestWithParam<ModeCase> {
  protected:
    void SetUp() override {
        eng::random().setSeed(3);
        game_test::startAsTheProgram(app, content, data.path());
        if (HasFatalFailure()) return;
        ASSERT_EQ(buildGame(app, content), "");
        seconds(kFrame);
        menu = app.scene().findPath("/Menu")->getComponent<SettingMenuUI>();
        ASSERT_TRUE(menu);
    }
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) app.scene().frame(kFrame);
    }
    bool shown(const std::string& path) {
        const eng::Object* o = app.scene().findPath(path);
        return o && o->activeInHierarchy();
    }
    eng::Button& button(const std::string& path) {
        eng::Object* o = app.scene().findPath(path);
        EXPECT_TRUE(o) << path;
        return *o->getComponent<eng::Button>();
    }
    /// The running battle's root, or null.
    eng::Object* battle() {
        for (eng::Object* r : app.scene().roots()) {
            if (r->destroyRequested()) continue;
            if (r->getComponent<LocalForSurvival>() || r->getComponent<LocalForPVP>()) return r;
        }
        return nullptr;
    }
    /// Every fighter of the battle refers to the battle's own referee.
    void expectFightersReach(eng::Object& arena) {
        auto* referee = arena.getComponentInChildren<SystemDamage>();
        ASSERT_TRUE(referee);
        int fighters = 0;
        for (PlayerManager* p : arena.getComponentsInChildren<PlayerManager>()) {
            EXPECT_EQ(p->systemDamage.get(), referee);
            ++fighters;
        }
        for (EnemyManager* e : arena.getComponentsInChildren<EnemyManager>())
            if (e->P2) {
                EXPECT_EQ(e->systemDamage.get(), referee);
                ++fighters;
            }
        EXPECT_EQ(fighters, GetParam().twoPlayers ? 2 : 1);
        // The stick drive of this battle reads the menu's live HUD.
        auto* pull = arena.getComponentInChildren<Pull>();
        ASSERT_TRUE(pull);
        const char* stick = GetParam().twoPlayers ? "/Menu/Canvas/BattleUIPVP/JoystickP1"
                                                  : "/Menu/Canvas/BattleUI/ControlsLeft/Joystick";
        eng::Object* live = app.scene().findPath(stick);
        ASSERT_TRUE(live);
        EXPECT_EQ(GetParam().twoPlayers ? pull->P1.get() : pull->JS.get(),
                  live->getComponent<eng::Joystick>());
    }

    fixtures::TempFolder data;
    eng::log::LogCapture log;
    eng::App app;
    GameContent content;
    SettingMenuUI* menu = nullptr;
};

TEST_P(ModesFromHome, TheButtonStartsAWholeBattleWithItsHudReloadAndHomeEndIt) {
    const ModeCase& c = GetParam();
    ASSERT_TRUE(button(kRightHome + c.button).click());
    seconds(0.5f);
    EXPECT_FALSE(battle()) << "the battle waits for the transition";
    EXPECT_FALSE(button(kRightHome + "Adventure").interactable);
    seconds(0.5f);
    eng::Object* first = battle();
    ASSERT_TRUE(first);
    EXPECT_EQ(app.scene().findPath("/Arena"), first);
    EXPECT_FALSE(shown("/Menu/Canvas/HomeMenuUI/MainScreenUI"));
    EXPECT_TRUE(shown(std::string("/Menu/Canvas/") + c.hud));
    seconds(1);
    expectFightersReach(*first);
    // Two players have their own sticks; the joystick setting's layouts stay hidden.
    EXPECT_EQ(shown("/Menu/Canvas/BattleUI/ControlsLeft") ||
                  shown("/Menu/Canvas/BattleUI/ControlsRight"),
              !c.twoPlayers);
    EXPECT_EQ(shown("/Menu/Canvas/BattleUIPVP"), c.twoPlayers);

    // The HUD outlives the battle: what the first battle left on it is gone in the next
    // (the bar's damage trail run down, the revival spent).
    const std::string bar =
        c.twoPlayers ? "/Menu/Canvas/BattleUIPVP/P1Bar/" : "/Menu/Canvas/BattleUI/PlayerBar/";
    auto* trail = app.scene().findPath(bar + "Trail")->getComponent<eng::Image>();
    auto* fill = app.scene().findPath(bar + "Fill")->getComponent<eng::Image>();
    trail->setFillAmount(0);
    BattleUI* hud = menu->allBattleUI.get();
    ASSERT_TRUE(hud);
    hud->UnEnableBtn();

    menu->Reload();
    seconds(kFrame);
    eng::Object* second = battle();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    seconds(1);
    EXPECT_EQ(app.scene().findPath("/Arena"), second);
    expectFightersReach(*second);
    EXPECT_GE(trail->fillAmount(), fill->fillAmount());
    if (!c.twoPlayers) {
        EXPECT_TRUE(hud->BtnRivival->enabled());
    }

    menu->Home();
    seconds(kFrame);
    EXPECT_FALSE(battle());
    EXPECT_TRUE(shown("/Menu/Canvas/HomeMenuUI/MainScreenUI"));
    EXPECT_FALSE(shown(std::string("/Menu/Canvas/") + c.hud));
    EXPECT_TRUE(button(kRightHome + c.button).interactable);
    for (const eng::log::Line& l : log.lines())
        if (l.level == eng::log::Level::Error) ADD_FAILURE() << "error line: " << l.text;
}

TEST(SurvivalFromHome, TheLossPopupsReloadStartsABattleWithNoLossShownAndItsRevivalOffered) {
    // The battle ended by the reload goes at the end of the frame, its referee still asking
    // for the loss until then: it must not ask the new battle's HUD.
    fixtures::TempFolder data;
    eng::log::LogCapture log;
    eng::App app;
    GameContent content;
    eng::random().setSeed(3);
    game_test::startAsTheProgram(app, content, data.path());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(buildGame(app, content), "");
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.scene().frame(kFrame);
    };
    frames(1);
    auto* menu = app.scene().findPath("/Menu")->getComponent<SettingMenuUI>();
    ASSERT_TRUE(app.scene().findPath(kRightHome + "Survival")->getComponent<eng::Button>()->click());
    frames(60);
    BattleUI* hud = menu->allBattleUI.get();
    ASSERT_TRUE(hud);
    auto* first = app.scene().findObjectOfType<LocalForSurvival>();
    ASSERT_TRUE(first && first->system);
    first->secondchange = true;  // the revival spent, then the fall for good
    first->system->trueDeath = true;
    frames(2);
    ASSERT_TRUE(hud->popUp->activeInHierarchy() && hud->lose->activeInHierarchy());

    ASSERT_TRUE(hud->LBtnReload->click());
    frames(2);
    EXPECT_FALSE(hud->popUp->activeInHierarchy()) << "the ended battle's loss shows over the new one";
    const auto* second = app.scene().findObjectOfType<LocalForSurvival>();
    ASSERT_TRUE(second && second != first);
    EXPECT_FALSE(second->secondchange);
    EXPECT_TRUE(hud->BtnRivival->enabled());
}

TEST_P(ModesFromHome, AHitRumblesThePadOnlyWhileVibrationIsOnInTheSettings) {
    auto* settings = app.scene().findPath("/Menu")->getComponent<SettingControllerUI>();
    ASSERT_TRUE(settings);
    settings->TurnOffVibration();
    ASSERT_TRUE(button(kRightHome + GetParam().button).click());
    seconds(1.5f);
    eng::Object* arena = battle();
    ASSERT_TRUE(arena);
    PlayerManager* player = arena->getComponentInChildren<PlayerManager>();
    ASSERT_TRUE(player);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        if (on) settings->TurnOnVibration();
        seconds(kFrame);  // the fighter reads the flag each frame
        eng::log::LogCapture hit;
        player->object().sendMessage("Damage", 1.0f);
        EXPECT_EQ(hit.contains("Vibrate"), on);
    }
}

/// Each mode's start, the adventure's by level 1 of level select.
class WornCostume : public ModesFromHome {};

TEST_P(WornCostume, ThePlayersFighterWearsTheWornCostumeInEveryMode) {
    const std::vector<Cotsume*>& all = content.catalogue->cotsumes();
    ASSERT_GE(all.size(), 2u);
    Cotsume* worn = all[1];
    struct Restore {
        Cotsume* c;
        bool buy, use;
        ~Restore() { c->checkBuy = buy, c->checkUse = use; }
    } restore{worn, worn->checkBuy, worn->checkUse};
    worn->checkBuy = worn->checkUse = true;  // bought and worn, as the store leaves it

    ASSERT_TRUE(button(kRightHome + GetParam().button).click());
    seconds(1);
    if (std::string(GetParam().name) == "Adventure") {
        ASSERT_TRUE(button("/Menu/Canvas/HomeMenuUI/MainScreenUI/Level/Levels/Beginner/Grid/Level1").click());
        seconds(kFrame);
    }
    eng::Object* arena = app.scene().findPath("/Arena");
    ASSERT_TRUE(arena);
    auto* fighter = arena->getComponentInChildren<PlayerManager>();
    ASSERT_TRUE(fighter);
    auto* player = fighter->getComponent<CotsumeController>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->cotsume, worn);
    seconds(kFrame);
    EXPECT_FLOAT_EQ(fighter->maxHP, static_cast<float>(worn->HP)) << "dressed at its start";
}

INSTANTIATE_TEST_SUITE_P(Modes, WornCostume,
                         ::testing::Values(ModeCase{"Adventure", "Adventure", "BattleUI", false},
                                           ModeCase{"Survival", "Survival", "BattleUI", false},
                                           ModeCase{"TwoPlayers", "PVP", "BattleUIPVP", true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Modes, ModesFromHome,
                         ::testing::Values(ModeCase{"Survival", "Survival", "BattleUI", false},
                                           ModeCase{"TwoPlayers", "PVP", "BattleUIPVP", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
