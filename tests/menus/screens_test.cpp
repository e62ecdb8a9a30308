// The game scene's screen switches: each operation of the menu and of the home screen,
// the 0.75 s transitions, and the home buttons that are dead while one runs.
#include <functional>

#include "engine/render/animator.h"
#include "engine/ui/rect_transform.h"
#include "menu_fixture.h"

namespace menus_test {
namespace {

const std::string kMain = "Canvas/HomeMenuUI/MainScreenUI";

TEST_F(GameScene, OpensOnTheHomeScreen) {
    open();
    EXPECT_TRUE(shown(kHome + "RightDock/RightHome/Adventure"));
    EXPECT_TRUE(shown(kHome + "LeftDock/LeftHome/Store"));
    EXPECT_TRUE(shown(kHome + "Settings"));
    EXPECT_FALSE(shown(kHome + "Back"));
    EXPECT_FALSE(shown(kHome + "LeftHomeClone"));
    for (const char* hidden : {"/Level", "/Setting", "/Store", "/Quest", "/Daily"})
        EXPECT_FALSE(shown(kMain + hidden)) << hidden;
    for (const char* hidden : {"Canvas/BattleUI", "Canvas/BattleUIPVP", "Canvas/LukySpinUI",
                               "PauseCanvas/GameMenuUI", "Canvas/BattleUI/PopUp",
                               "Canvas/BattleUIPVP/PopupPVP"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown(kHome + "Coins"));
}

// One row of the table below. Each letter of screens stands for the path at the same index in
// kScreens, S for shown and H for hidden, so HSHHHHH means that of the seven only Canvas/BattleUI
// is visible.
struct TopCase {
    const char* name;
    // A std::function takes both a plain member pointer and a lambda, so a row can run one call or
    // a sequence that first enters a battle.
    std::function<void(SettingMenuUI&)> operation;
    float wait;          // seconds after the operation
    const char* screens;  // MainScreenUI BattleUI BattleUIPVP LukySpinUI GameMenuUI popUp popUpPVP
};

TEST_F(GameScene, MenuOperationsShowTheirScreens) {
    const char* const kScreens[] = {"Canvas/HomeMenuUI/MainScreenUI", "Canvas/BattleUI",
                                    "Canvas/BattleUIPVP",           "Canvas/LukySpinUI",
                                    "PauseCanvas/GameMenuUI",       "Canvas/BattleUI/PopUp",
                                    "Canvas/BattleUIPVP/PopupPVP"};
    // A wait of 0 runs no frame, so those rows prove that the switch happens inside the call
    // itself. The two ActivelLucky rows stand on either side of the 0.75 s: 0.7 s is 14 frames of
    // 0.05 s and 0.8 s is 16.
    const TopCase cases[] = {
        {"GamePlayUI", &SettingMenuUI::GamePlayUI, 0, "HSHHHHH"},
        {"GamePlayUIPVP", &SettingMenuUI::GamePlayUIPVP, 0, "HHSHHHH"},
        {"Pause from a battle",
         [](SettingMenuUI& m) {
             m.GamePlayUI();
             m.Pause();
         },
         0, "HSHHSHH"},
        {"Resume",
         [](SettingMenuUI& m) {
             m.GamePlayUI();
             m.Pause();
             m.Resume();
         },
         0, "HSHHHHH"},
        {"Home from a battle",
         [](SettingMenuUI& m) {
             m.GamePlayUI();
             m.Home();
         },
         0, "SHHHHHH"},
        {"ChoiceLevel", [](SettingMenuUI& m) { m.GamePlayUIPVP(), m.ChoiceLevel(); }, 0, "SHHHHHH"},
        {"HomeClone", [](SettingMenuUI& m) { m.GamePlayUI(), m.HomeClone(); }, 0, "SHHHHHH"},
        {"ActivelLucky before 0.75 s", &SettingMenuUI::ActivelLucky, 0.7f, "SHHHHHH"},
        {"ActivelLucky after 0.75 s", &SettingMenuUI::ActivelLucky, 0.8f, "HHHSHHH"},
        {"defaultUI", [](SettingMenuUI& m) { m.GamePlayUI(), m.defaultUI(); }, 0, "SHHHHHH"},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row keeps one operation's screens from leaking into the next;
        // open() also clears the static pause flag that the Pause row leaves set.
        open();
        c.operation(*menuUI);
        seconds(c.wait);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(shown(kScreens[i]), c.screens[i] == 'S') << kScreens[i];
        // MainScreenUI sits below this object and may be hidden, as after the lucky spin
        // transition, while the parent stays active in each row.
        EXPECT_TRUE(shown("Canvas/HomeMenuUI"));
    }
}

// before and after are read like TopCase::screens, ten letters in the order of kParts. Adventure's
// HSSSHSHHHS hides Settings and RightHome and shows Back, Coins, LeftHome, Level and
// LeftHomeClone.
struct HomeCase {
    const char* name;
    void (SettingHomeUI::*operation)();
    const char* before;  // the parts just before the transition ends
    const char* after;   // and after it: setting back coins leftHome rightHome Level Setting Store Quest leftHomeClone
    bool buttonsAfter;   // the home buttons usable again
};

TEST_F(GameScene, HomeOperationsSwitchTheirPartsAfterTheTransition) {
    const std::string kParts[] = {kHome + "Settings",     kHome + "Back",     kHome + "Coins",
                                  kHome + "LeftDock/LeftHome",     kHome + "RightDock/RightHome", kMain + "/Level",
                                  kMain + "/Setting",     kMain + "/Store",   kMain + "/Quest",
                                  kHome + "LeftHomeClone"};
    const HomeCase cases[] = {
        {"Adventure", &SettingHomeUI::Adventure, "SHSSSHHHHH", "HSSSHSHHHS", true},
        {"SettingUI", &SettingHomeUI::SettingUI, "SHSSSHHHHH", "HSSHHHSHHH", false},
        {"StoreUI", &SettingHomeUI::StoreUI, "SHSSSHHHHH", "HSSHHHHSHH", false},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        (homeUI->*c.operation)();
        seconds(0.7f);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(shown(kParts[i]), c.before[i] == 'S') << kParts[i];
        // The button is still visible here, since before has S for RightHome, so the refused click
        // comes from the transition and not from a hidden parent.
        EXPECT_FALSE(button(kHome + "RightDock/RightHome/Adventure").click()) << "dead during the transition";
        // Two more frames bring the total to 16, or 0.8 s, just past the end of the transition.
        seconds(0.1f);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(shown(kParts[i]), c.after[i] == 'S') << kParts[i];
        // The flag is read instead of clicking, because a click that got through would start
        // another transition, and RightHome is hidden by now in all three rows.
        EXPECT_EQ(button(kHome + "RightDock/RightHome/Adventure").interactable, c.buttonsAfter);
        EXPECT_EQ(button(kHome + "LeftDock/LeftHome/FreeCoins").interactable, c.buttonsAfter);

        // Back home: the home parts, the buttons alive.
        homeUI->backHome();
        // Indexes 0, 2, 3 and 4 (Settings, Coins, LeftHome, RightHome) are expected visible; Back
        // at 1 and the parts from 5 up are hidden. No frame runs after backHome, so it has to take
        // effect at once.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(shown(kParts[i]), i != 1 && i < 5) << kParts[i];
        EXPECT_TRUE(button(kHome + "LeftDock/LeftHome/Wheel").interactable);
    }
}

TEST_F(GameScene, ButtonsReachTheirScreensAsAPlayerPressesThem) {
    open();
    EXPECT_TRUE(button(kHome + "RightDock/RightHome/Adventure").click());
    EXPECT_FALSE(button(kHome + "RightDock/RightHome/Adventure").click()) << "a second press within 0.75 s";
    seconds(0.8f);
    EXPECT_TRUE(shown(kMain + "/Level"));
    EXPECT_TRUE(button(kHome + "Back").click());
    EXPECT_TRUE(shown(kHome + "RightDock/RightHome"));

    // The store's back button comes alive 1 s after the store opens.
    EXPECT_TRUE(button(kHome + "LeftDock/LeftHome/Store").click());
    seconds(0.8f);
    EXPECT_TRUE(shown(kMain + "/Store"));
    // 0.8 s is past the store's transition but short of the 1 s its back button waits, so this
    // click is refused; the further second makes 1.8 s.
    EXPECT_FALSE(button(kHome + "Back").click());
    seconds(1.0f);
    EXPECT_TRUE(button(kHome + "Back").click());
    EXPECT_FALSE(shown(kMain + "/Store"));

    // Quests and the daily gift open over home, drawn over it so that a press on their
    // own close buttons reaches them (not the home's coin button beneath), and close.
    const auto pressReaches = [&](const std::string& path) {
        auto* ui = scene->system<eng::UISystem>();
        // No frame has run since the click that opened the panel, so the layout is brought up to
        // date before its rectangle is read.
        ui->layout();
        const auto* r = at(path)->getComponent<eng::RectTransform>();
        // Two opposite corners go to screen coordinates and their midpoint is probed: corners
        // (100, 40) and (180, 80) give (140, 60).
        const eng::Vec2 a = r->toScreen().apply(r->rectMin()), b = r->toScreen().apply(r->rectMax());
        const eng::Selectable* hit = ui->hit({(a.x + b.x) / 2, (a.y + b.y) / 2});
        // A press that lands on nothing gives null and counts as not reaching; another control
        // drawn on top fails the pointer comparison.
        return hit && hit == at(path)->getComponent<eng::Button>();
    };
    EXPECT_TRUE(button(kHome + "LeftDock/LeftHome/Quests").click());
    EXPECT_TRUE(shown(kMain + "/Quest"));
    EXPECT_TRUE(pressReaches(kMain + "/Quest/Close"));
    EXPECT_TRUE(button(kMain + "/Quest/Close").click());
    EXPECT_FALSE(shown(kMain + "/Quest"));
    EXPECT_TRUE(button(kHome + "LeftDock/LeftHome/Daily").click());
    EXPECT_TRUE(shown(kMain + "/Daily"));
    EXPECT_TRUE(pressReaches(kMain + "/Daily/Close"));
    EXPECT_TRUE(button(kMain + "/Daily/Close").click());
    EXPECT_FALSE(shown(kMain + "/Daily"));

    // The wheel replaces home after its transition; its close button leads home.
    EXPECT_TRUE(button(kHome + "LeftDock/LeftHome/Wheel").click());
    seconds(0.8f);
    EXPECT_TRUE(shown("Canvas/LukySpinUI"));
    EXPECT_FALSE(shown(kMain));
    EXPECT_TRUE(button("Canvas/LukySpinUI/Close").click());
    EXPECT_TRUE(shown(kHome + "RightDock/RightHome"));
}

TEST_F(GameScene, TheOpenFlagFollowsLevelSelect) {
    open();
    auto* animator = at(kMain)->getComponent<eng::Animator>();
    ASSERT_TRUE(animator);
    homeUI->Adventure();
    seconds(0.8f);
    // The flag has to be seen true first, or the false after Home would prove nothing. The calls
    // below alternate the expected value for the same reason, with no frame between them.
    EXPECT_TRUE(animator->getBool("open"));
    menuUI->Home();
    EXPECT_FALSE(animator->getBool("open"));
    menuUI->activelAnimatorHome();
    EXPECT_TRUE(animator->getBool("open"));
    menuUI->activelClone();
    EXPECT_FALSE(animator->getBool("open"));
}

}  // namespace
}  // namespace menus_test
