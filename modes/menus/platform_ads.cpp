/*
 * Keeps the switch's two pictures in step with the advert service and stores the player's choice.
 * Both toggles go through `set`, which changes the service before `update` reads it back.
 */
#include "modes/menus/platform_ads.h"

#include "engine/platform/ads.h"

namespace {
// Called every frame, so it touches the object only when its state really changes.
void show(const eng::Ref<eng::Object>& o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}
}  // namespace

void AdsSwitch::update() {
    const eng::Ads* ads = eng::Ads::instance();
    // Without a service the switch reads as on.
    const bool shown = !ads || ads->adsShown();
    show(on, shown);
    show(off, !shown);
}

void AdsSwitch::set(bool shown) {
    if (eng::Ads* ads = eng::Ads::instance()) ads->setAdsShown(shown);
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    prefs_->setInt(eng::Ads::kShowAdsKey, shown ? 1 : 0);
    update();
}

void AdsSwitch::TurnOnAds() {
    set(true);
}

void AdsSwitch::TurnOffAds() {
    set(false);
}

void AdsSwitch::describe(eng::TypeInfo<AdsSwitch>& t) {
    t.ref("on", &AdsSwitch::on)
        .ref("off", &AdsSwitch::off)
        .message("TurnOnAds", &AdsSwitch::TurnOnAds)
        .message("TurnOffAds", &AdsSwitch::TurnOffAds);
}
