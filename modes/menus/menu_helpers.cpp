#include "modes/menus/menu_helpers.h"

#include "engine/platform/ads.h"
#include "engine/platform/log.h"

void ShowBannerPopUp::onEnable() {
    eng::Ads* ads = eng::Ads::instance();
    if (ads) ads->showInterstitial();
    eng::log::info("show Video");
    if (ads) ads->showBanner();
}

void ShowBannerPopUp::onDisable() { eng::log::info("no"); }

void ControllerBtnDebug::acti() {
    if (AllBtn) AllBtn->setActive(!activel);
    activel = !activel;
}

void hideFirst::start() {
    if (!mode.empty() && mode[0]) mode[0]->setActive(true);
}
