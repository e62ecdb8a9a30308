/*
 * Moves the game between its top-level screens and controls the battles behind them. Most switches
 * go through screens, which shows one object of a fixed group and hides the others, while Pause
 * and Resume toggle the pause menu alone, over whatever is shown. Leaving or restarting a battle
 * first looks for a running one in each of the three modes. Views inside the home screen are left
 * to SettingHomeUI, which start must find before those calls have an effect.
 */
#include "modes/menus/setting_menu_ui.h"

#include "engine/platform/ads.h"
#include "engine/scene/scene.h"
#include "modes/battle_ui.h"
#include "modes/end_battle.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/revival.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"
#include "modes/menus/menu_helpers.h"
#include "modes/menus/setting_home_ui.h"
#include "progression/save_system.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

bool SettingMenuUI::GameIsPaused = false;

namespace {

// Skips empty references and calls setActive only on a real change, so a screen that is already up
// is not activated again.
void show(const eng::Ref<eng::Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void showBanner() {
    if (eng::Ads* ads = eng::Ads::instance()) ads->showBanner();
}

/// The running battle of a mode: one not already on its way out.
template <class T>
T* running(const eng::Scene& scene) {
    // An object already marked for destruction can still be found; skipping it keeps a battle that
    // is ending from being ended, restarted or paused again. The first match is returned, so one
    // battle per mode is handled.
    for (T* l : scene.findObjectsOfType<T>())
        if (!l->object().destroyRequested()) return l;
    return nullptr;
}

}  // namespace

void SettingMenuUI::start() {
    defaultUI();
    // The argument true includes inactive children, so the home part is found even when it starts
    // hidden.
    settingHomeUI = object().getComponentInChildren<SettingHomeUI>(true);
}

void SettingMenuUI::screens(eng::Object* shown) {
    // The pause menu and both popups belong to the group, so each switch closes them too. If the
    // wanted screen is missing, shown is null and the whole group is hidden.
    for (const eng::Ref<eng::Object>* s :
         {&MainScreenUI, &BattleUI, &BattleUIPVP, &LukySpinUI, &GameMenuUI, &popUp, &popUpPVP})
        show(*s, s->get() == shown);
}

void SettingMenuUI::defaultUI() {
    show(HomeMenuUI, true);
    screens(MainScreenUI.get());
    if (skinUI && SaveSystem::exists<SkinData>()) skinUI->LoadSkin();
    if (weaponStoreUI && SaveSystem::exists<WeaponData>()) weaponStoreUI->Loadweapon();
}

void SettingMenuUI::checkPauseMenu() {
    if (GameIsPaused) {
        Resume();
    } else {
        Pause();
    }
}

void SettingMenuUI::Pause() {
    // Uses show rather than screens, so the battle HUD stays up beneath the menu.
    show(GameMenuUI, true);
    scene().setTimeScale(0);
    GameIsPaused = true;
}

void SettingMenuUI::Resume() {
    show(GameMenuUI, false);
    // Goes back to 1 outright; a different time scale from before the pause is not restored.
    scene().setTimeScale(1);
    GameIsPaused = false;
}

void SettingMenuUI::OnApplicationPause(float away) {
    if (away == 0 || GameIsPaused) return;
    // Looks for a battle in each mode in turn. In the menus none is found, so going away there
    // does not stop time.
    if (running<Local>(scene()) || running<LocalForPVP>(scene()) || running<LocalForSurvival>(scene()))
        Pause();
}

// The three checks are independent, so battles of different modes running together are all ended.
void SettingMenuUI::endBattles() {
    if (auto* l = running<Local>(scene())) endBattle(l->object());
    if (auto* l = running<LocalForPVP>(scene())) endBattle(l->object());
    if (auto* l = running<LocalForSurvival>(scene())) endBattle(l->object());
}

void SettingMenuUI::Home() {
    showBanner();
    screens(MainScreenUI.get());
    endBattles();
    // Pause may have left the scale at 0, and the new screen needs running time.
    scene().setTimeScale(1);
    if (settingHomeUI) settingHomeUI->backHome();
    activelAnimatorHome();
}

void SettingMenuUI::HomeClone() {
    showBanner();
    screens(MainScreenUI.get());
    // Must not stay at 0: Adventure waits in scaled time, so level select would not open.
    scene().setTimeScale(1);
    if (settingHomeUI) settingHomeUI->Adventure();
    // This inversion may be passing: when openAdventure finds the menu after its wait, it sets the
    // same flag.
    activelAnimatorHome();
}

void SettingMenuUI::ChoiceLevel() {
    showBanner();
    screens(MainScreenUI.get());
    endBattles();
    scene().setTimeScale(1);
    // Unlike HomeClone, "open" is not inverted here; it is left to openAdventure.
    if (settingHomeUI) settingHomeUI->Adventure();
}

void SettingMenuUI::Reload() {
    scene().setTimeScale(1);
    // Called inside each branch, so with no battle running the popups stay as they are.
    const auto hidePopups = [this] {
        show(popUp, false);
        show(popUpPVP, false);
    };
    if (Local* local = running<Local>(scene())) {
        hidePopups();
        // An adventure battle is restarted by the Phase it refers to, while the other two modes
        // use a creator component on this object.
        if (local->Phase) local->Phase->ReloadWave();
    }
    if (running<LocalForPVP>(scene())) {
        hidePopups();
        if (auto* pvp = getComponent<CreatePVP>()) pvp->ReloadWavePVP();
    }
    if (running<LocalForSurvival>(scene())) {
        hidePopups();
        if (auto* survival = getComponent<CreateSurvival>()) survival->ReloadWaveSur();
    }
}

// Applying the group also closes a pause menu or result popup left open.
void SettingMenuUI::GamePlayUI() { screens(BattleUI.get()); }

void SettingMenuUI::GamePlayUIPVP() { screens(BattleUIPVP.get()); }

void SettingMenuUI::Reload2() {
    // The HUD's revival request is the one that knows the modes' revivals.
    if (Revival* revival = scene().findObjectOfType<Revival>()) revival->Reload2();
}

void SettingMenuUI::ActivelLucky() {
    // The right column is visible in the home view but hidden by level select, so "open" is
    // inverted only when leaving from home. activeInHierarchy also requires its parents to be
    // active.
    if (settingHomeUI && settingHomeUI->rightHome && settingHomeUI->rightHome->activeInHierarchy())
        activelAnimatorHome();
    startRoutine(openLucky());
}

eng::Routine SettingMenuUI::openLucky() {
    // The current screen stays up for the length of the transition, and only then does the wheel
    // replace it.
    co_await eng::wait(SettingHomeUI::kTransition);
    screens(LukySpinUI.get());
}

void SettingMenuUI::activelAnimatorHome() { changeAnimatorFlag(MainScreenUI, "open", FlagChange::Invert); }
void SettingMenuUI::activelClone() { changeAnimatorFlag(MainScreenUI, "open", FlagChange::Clear); }
void SettingMenuUI::activelClone2() { changeAnimatorFlag(MainScreenUI, "open", FlagChange::Set); }

// settingHomeUI has no entry because start looks it up itself.
void SettingMenuUI::describe(eng::TypeInfo<SettingMenuUI>& t) {
    t.ref("HomeMenuUI", &SettingMenuUI::HomeMenuUI)
        .ref("MainScreenUI", &SettingMenuUI::MainScreenUI)
        .ref("BattleUI", &SettingMenuUI::BattleUI)
        .ref("BattleUIPVP", &SettingMenuUI::BattleUIPVP)
        .ref("LukySpinUI", &SettingMenuUI::LukySpinUI)
        .ref("GameMenuUI", &SettingMenuUI::GameMenuUI)
        .ref("popUp", &SettingMenuUI::popUp)
        .ref("popUpPVP", &SettingMenuUI::popUpPVP)
        .ref("weaponStoreUI", &SettingMenuUI::weaponStoreUI)
        .ref("skinUI", &SettingMenuUI::skinUI)
        .ref("allBattleUI", &SettingMenuUI::allBattleUI)
        .message("defaultUI", &SettingMenuUI::defaultUI)
        .message("checkPauseMenu", &SettingMenuUI::checkPauseMenu)
        .message("Pause", &SettingMenuUI::Pause)
        .message("Resume", &SettingMenuUI::Resume)
        .message("OnApplicationPause", &SettingMenuUI::OnApplicationPause)
        .message("Home", &SettingMenuUI::Home)
        .message("HomeClone", &SettingMenuUI::HomeClone)
        .message("ChoiceLevel", &SettingMenuUI::ChoiceLevel)
        .message("Reload", &SettingMenuUI::Reload)
        .message("GamePlayUI", &SettingMenuUI::GamePlayUI)
        .message("GamePlayUIPVP", &SettingMenuUI::GamePlayUIPVP)
        .message("Reload2", &SettingMenuUI::Reload2)
        .message("ActivelLucky", &SettingMenuUI::ActivelLucky)
        .message("activelAnimatorHome", &SettingMenuUI::activelAnimatorHome)
        .message("activelClone", &SettingMenuUI::activelClone)
        .message("activelClone2", &SettingMenuUI::activelClone2);
}
