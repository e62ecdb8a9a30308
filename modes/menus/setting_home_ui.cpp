/*
 * Switches the home screen between its views by applying fixed patterns of shown and hidden
 * objects. Opening level select, settings or the store takes two steps: the public method disables
 * the home buttons at once, then a routine waits and applies the pattern. Level select enables the
 * buttons again itself, while settings and the store leave them disabled until activelAllButton
 * runs, as it does in backHome.
 */
#include "modes/menus/setting_home_ui.h"

#include "engine/platform/ads.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "modes/menus/menu_helpers.h"
#include "modes/menus/setting_menu_ui.h"
#include "shop/store_ui.h"

namespace {

void showBanner() {
    if (eng::Ads* ads = eng::Ads::instance()) ads->showBanner();
}

}  // namespace

// The array size admits only literals of ten letters plus the terminator, so a pattern of the
// wrong length does not compile. The letters follow the order of the table below; moving an entry
// there changes the meaning of each pattern in this class.
void SettingHomeUI::parts(const char (&states)[11]) {
    const eng::Ref<eng::Object>* order[] = {&setting,   &back,  &coins,   &leftHome, &rightHome,
                                            &Level,     &Setting, &Store, &Quest,    &leftHomeClone};
    for (int i = 0; i < 10; ++i) {
        eng::Object* o = order[i]->get();
        if (!o || states[i] == '-') continue;
        // An object already in the wanted state is not touched, so applying the same pattern twice
        // makes no second setActive call.
        if (const bool on = states[i] == 'S'; o->activeSelf() != on) o->setActive(on);
    }
}

void SettingHomeUI::start() {
    showBanner();
    // Shows the settings button, coins and both home columns. The '-' leaves the quests as the
    // scene has them, whereas backHome hides them.
    parts("SHSSSHHH-H");
}

void SettingHomeUI::backHome() {
    parts("SHSSSHHHHH");
    activelAllButton();
}

void SettingHomeUI::Adventure() {
    unActivelAllButton();
    startRoutine(openAdventure());
}

eng::Routine SettingHomeUI::openAdventure() {
    co_await eng::wait(kTransition);
    // Level select keeps the left column and its clone but hides the right one;
    // SettingMenuUI::ActivelLucky reads that to tell the two views apart.
    parts("HSSSHSHHHS");
    activelAllButton();
    // Finds the menu only when it sits on this same object. Its "open" flag ends up set, whatever
    // it was before.
    if (auto* menu = getComponent<SettingMenuUI>()) menu->activelClone2();
}

void SettingHomeUI::SettingUI() {
    unActivelAllButton();
    startRoutine(openSetting());
}

eng::Routine SettingHomeUI::openSetting() {
    co_await eng::wait(kTransition);
    // Leaves only the back button, coins and settings shown; leftHomeClone keeps its state.
    parts("HSSHHHSHH-");
    // StoreUI may have left the back button disabled, and settings could not be left without it.
    setButton(back, true);
}

void SettingHomeUI::StoreUI() {
    // Disabled before the wait and enabled at the end of openStore, 1.75 s later in all, so the
    // player cannot go back while the store is still opening.
    setButton(back, false);
    unActivelAllButton();
    startRoutine(openStore());
}

eng::Routine SettingHomeUI::openStore() {
    // Set before the wait, so the animator can move during the transition rather than after it.
    activelAnimationStore3();
    co_await eng::wait(kTransition);
    parts("HSSHHHHSHH");
    // Called after parts has shown the store, so the weapon tab is opened on an active screen.
    if (storeUI) storeUI->Weapon();
    co_await eng::wait(1.0f);
    setButton(back, true);
}

void SettingHomeUI::QuestUI() {
    if (Quest) Quest->setActive(true);
}

void SettingHomeUI::CloseQuestUI() {
    if (Quest) Quest->setActive(false);
}

void SettingHomeUI::setButton(const eng::Ref<eng::Object>& o, bool on) {
    // An empty reference and an object without a Button are both passed over.
    if (auto* b = o ? o->getComponent<eng::Button>() : nullptr) b->interactable = on;
}

void SettingHomeUI::setButtons(bool on) {
    // The back button is not in this list; it is switched separately through setButton.
    for (eng::Button* b : {adventure.get(), survival.get(), PVP.get(), store.get(), quest.get(),
                           ads.get(), luckySpin.get(), opensetting.get(), opencoins.get()})
        if (b) b->interactable = on;
}

void SettingHomeUI::activelAllButton() {
    // Also asks for the banner, so enabling the buttons by this route is not the same as
    // setButtons(true).
    showBanner();
    setButtons(true);
}

void SettingHomeUI::unActivelAllButton() { setButtons(false); }

void SettingHomeUI::activelAnimationStore() { changeAnimatorFlag(MainMenu, "store", FlagChange::Invert); }
void SettingHomeUI::activelAnimationStore2() { changeAnimatorFlag(MainMenu, "store", FlagChange::Clear); }
void SettingHomeUI::activelAnimationStore3() { changeAnimatorFlag(MainMenu, "store", FlagChange::Set); }

void SettingHomeUI::describe(eng::TypeInfo<SettingHomeUI>& t) {
    t.ref("coins", &SettingHomeUI::coins)
        .ref("leftHome", &SettingHomeUI::leftHome)
        .ref("rightHome", &SettingHomeUI::rightHome)
        .ref("leftHomeClone", &SettingHomeUI::leftHomeClone)
        .ref("Level", &SettingHomeUI::Level)
        .ref("Setting", &SettingHomeUI::Setting)
        .ref("Store", &SettingHomeUI::Store)
        .ref("Quest", &SettingHomeUI::Quest)
        .ref("setting", &SettingHomeUI::setting)
        .ref("back", &SettingHomeUI::back)
        .ref("MainMenu", &SettingHomeUI::MainMenu)
        .ref("storeUI", &SettingHomeUI::storeUI)
        .ref("adventure", &SettingHomeUI::adventure)
        .ref("survival", &SettingHomeUI::survival)
        .ref("PVP", &SettingHomeUI::PVP)
        .ref("store", &SettingHomeUI::store)
        .ref("quest", &SettingHomeUI::quest)
        .ref("ads", &SettingHomeUI::ads)
        .ref("luckySpin", &SettingHomeUI::luckySpin)
        .ref("opensetting", &SettingHomeUI::opensetting)
        .ref("opencoins", &SettingHomeUI::opencoins)
        .message("backHome", &SettingHomeUI::backHome)
        .message("Adventure", &SettingHomeUI::Adventure)
        .message("SettingUI", &SettingHomeUI::SettingUI)
        .message("StoreUI", &SettingHomeUI::StoreUI)
        .message("QuestUI", &SettingHomeUI::QuestUI)
        .message("CloseQuestUI", &SettingHomeUI::CloseQuestUI)
        .message("activelAllButton", &SettingHomeUI::activelAllButton)
        .message("unActivelAllButton", &SettingHomeUI::unActivelAllButton)
        .message("activelAnimationStore", &SettingHomeUI::activelAnimationStore)
        .message("activelAnimationStore2", &SettingHomeUI::activelAnimationStore2)
        .message("activelAnimationStore3", &SettingHomeUI::activelAnimationStore3);
}
