/*
 * Small menu actions that tolerate unset references: a missing animator, advert service, button
 * panel or first panel skips its own step.
 */
#include "modes/menus/menu_helpers.h"

#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"

void changeAnimatorFlag(const eng::Ref<eng::Object>& holder, const char* flag, FlagChange how) {
    eng::Animator* animator = holder ? holder->getComponent<eng::Animator>() : nullptr;
    if (!animator) return;
    // For the two fixed changes the comparison is itself the new value: true for Set, false for
    // Clear.
    animator->setBool(flag, how == FlagChange::Invert ? !animator->getBool(flag) : how == FlagChange::Set);
}

void ShowBannerPopUp::onEnable() {
    eng::Ads* ads = eng::Ads::instance();
    if (ads) ads->showInterstitial();
    eng::log::info("show Video");
    if (ads) ads->showBanner();
}

void ShowBannerPopUp::onDisable() { eng::log::info("no"); }

void ControllerBtnDebug::acti() {
    // Shows the opposite of `activel` before that flips, so from false the first press shows the
    // panel.
    if (AllBtn) AllBtn->setActive(!activel);
    activel = !activel;
}

void hideFirst::start() {
    if (!mode.empty() && mode[0]) mode[0]->setActive(true);
}
