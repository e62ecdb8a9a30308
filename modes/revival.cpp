/*
 * Carries out the requests of the battle's popup buttons. The revival goes through the ads service
 * and comes back in videoDone, which either spends the offer or revives through the controller of
 * the running battle. The other buttons go through toMenu, whose result tells the caller whether a
 * fallback is needed.
 */
#include "modes/revival.h"

#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "modes/battle_ui.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"

void Revival::Reload2() {
    eng::Ads* ads = eng::Ads::instance();
    if (!ads) return;
    eng::Ref<Revival> self = this;
    // The video may end after this component is gone, so the callback holds a Ref and tests it
    // before use instead of keeping a bare pointer.
    ads->showRewardedVideo([self](bool watched) {
        if (self) self->videoDone(watched);
    });
}

void Revival::videoDone(bool watched) {
    if (!watched) {
        if (!allBattleUI) return;
        allBattleUI->time = 0;
        // Stopping the countdown alone would let the referee offer the revival again in
        // the next frame: the offer is spent, so the loss stays.
        allBattleUI->FindLocalGetSeconChange();
        allBattleUI->GameOver3();
        return;
    }
    scene().setTimeScale(1);
    const auto hidePopups = [this] {
        if (popUp) popUp->setActive(false);
        if (popUpPVP) popUpPVP->setActive(false);
    };
    // An adventure level is looked for first; survival is tried only when the scene has no Local.
    if (Local* local = scene().findObjectOfType<Local>()) {
        hidePopups();
        if (local->Phase) local->Phase->RivivalPlayer();
    } else if (scene().findObjectOfType<LocalForSurvival>()) {
        hidePopups();
        if (auto* create = scene().findObjectOfType<CreateSurvival>(true)) create->RivivalPlayer();
    }
    if (allBattleUI) allBattleUI->activelChangeTest();
}

bool Revival::toMenu(const char* message) {
    // A battle played without the menu has only a bare holder of its HUD there.
    eng::Object* menu = scene().findPath(menuPath);
    if (!menu) return false;
    bool answers = false;
    // Finding the object is not enough: one of its components must have a handler under this name.
    // Otherwise the result is false and Reload can fall back to the running level.
    for (const auto& c : menu->components()) answers = answers || c->type().message(message);
    if (!answers) return false;
    menu->sendMessage(message);
    return true;
}

void Revival::Home() {
    if (!toMenu("Home")) eng::log::info("no menu to go home to");
}

void Revival::ChoiceLevel() {
    if (!toMenu("ChoiceLevel")) eng::log::info("no menu to go back to level select");
}

void Revival::Reload() {
    if (toMenu("Reload")) return;
    scene().setTimeScale(1);
    // A level already marked for destruction can still turn up in the search, so it is passed
    // over. The first remaining level with a Phase is restarted and ends the loop.
    for (Local* local : scene().findObjectsOfType<Local>())
        if (!local->object().destroyRequested() && local->Phase) {
            local->Phase->ReloadWave();
            return;
        }
}

void Revival::checkPauseMenu() {
    if (!toMenu("checkPauseMenu")) eng::log::info("no menu to pause the battle");
}

void Revival::describe(eng::TypeInfo<Revival>& t) {
    t.ref("allBattleUI", &Revival::allBattleUI)
        .ref("popUp", &Revival::popUp)
        .ref("popUpPVP", &Revival::popUpPVP)
        .field("menuPath", &Revival::menuPath)
        .message("Reload2", &Revival::Reload2)
        .message("Home", &Revival::Home)
        .message("ChoiceLevel", &Revival::ChoiceLevel)
        .message("Reload", &Revival::Reload)
        .message("checkPauseMenu", &Revival::checkPauseMenu);
}
