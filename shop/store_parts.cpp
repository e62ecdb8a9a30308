/*
 * Helpers for store screens, written so that a missing label, part, wallet or ads service is
 * tolerated. A wallet once found or created is kept in the caller's `coins`, so later calls return
 * it without searching.
 */
#include "shop/store_parts.h"

#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace store {

Coins* wallet(eng::Component& screen, eng::Ref<Coins>& coins, const eng::Ref<eng::Object>& counter) {
    if (!coins) coins = screen.scene().findObjectOfType<Coins>(true);
    if (coins || !counter) return coins.get();
    Coins& own = counter->addComponent<Coins>();
    own.textCoins = counter->getComponentInChildren<eng::Text>(true);
    coins = &own;
    return coins.get();
}

void show(const eng::Ref<eng::Object>& part, bool shown) {
    if (part && part->activeSelf() != shown) part->setActive(shown);
}

void setText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void rewardedVideo(eng::Component& owner, std::function<void()> watched) {
    eng::Ads* ads = eng::Ads::instance();
    if (!ads) {
        eng::log::error("No ads service: no rewarded video");
        return;
    }
    // The callback captures a reference to test instead of `owner` itself, because the answer may
    // come after the component was destroyed.
    eng::Ref<eng::Component> alive(owner);
    ads->showRewardedVideo([alive, watched = std::move(watched)](bool ok) {
        if (ok && alive) watched();
    });
}

}  // namespace store
