/*
 * Switches between the store's pages and keeps the free-coins video button in step with a stored
 * counter. The tab handlers share one helper, so a single pass shows one page and hides the other
 * two. The button's state is worked out again on each update from the preferences, so whoever
 * changes the counter need not notify this component.
 */
#include "shop/store_ui.h"

#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progression/save_keys.h"
#include "shop/power_ui.h"
#include "shop/store_parts.h"

void StoreUI::showOnly(const eng::Ref<eng::Object>& page) {
    // Pages are compared by reference, so the argument must be one of these three.
    for (const eng::Ref<eng::Object>* p : {&weapon, &skins, &power}) store::show(*p, *p == page);
}

void StoreUI::Weapon() {
    showOnly(weapon);
}

void StoreUI::Skins() {
    showOnly(skins);
}

void StoreUI::Power() {
    showOnly(power);
    if (PowerUI* p = power ? power->getComponentInChildren<PowerUI>(true) : nullptr) p->CheckViewPow();
}

void StoreUI::start() {
    store::wallet(*this, coins, coinCounter);
}

void StoreUI::FreeCoins() {
    if (Coins* wallet = store::wallet(*this, coins, coinCounter)) wallet->viewVideo();
}

void StoreUI::update() {
    if (!video) return;
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    eng::Preferences& prefs = *prefs_;
    if (!prefs.hasKey(prefkey::videoStore)) return;
    const bool offered = prefs.getInt(prefkey::videoStore) < numberLimit;
    // With a limit of 5, a count of 4 shows the button; at 5 it is dimmed and disabled but not
    // hidden.
    if (offered) store::show(video, true);
    if (auto* b = video->getComponent<eng::Button>()) b->interactable = offered;
    if (auto* i = video->getComponent<eng::Image>()) i->color = {255, 255, 255, offered ? 1.0f : 0.5f};
}

void StoreUI::describe(eng::TypeInfo<StoreUI>& t) {
    t.ref("weapon", &StoreUI::weapon)
        .ref("skins", &StoreUI::skins)
        .ref("power", &StoreUI::power)
        .ref("video", &StoreUI::video)
        .field("numberLimit", &StoreUI::numberLimit)
        .ref("coins", &StoreUI::coins)
        .ref("coinCounter", &StoreUI::coinCounter)
        .message("FreeCoins", &StoreUI::FreeCoins)
        .message("Weapon", &StoreUI::Weapon)
        .message("Skins", &StoreUI::Skins)
        .message("Power", &StoreUI::Power);
}
