/*
 * Moves the stored coin total in steps instead of at once. Add starts a routine that records a
 * Change, and each frame step works out how far that change has come and adds only the difference
 * to the total, which lets several changes run side by side. What a change still owes is its end
 * less its shown; balance adds this up to look ahead, and settle pays it out when the wallet is
 * disabled.
 */
#include "progression/coins.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "progression/browser.h"
#include "progression/save_keys.h"

namespace {

int clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

}  // namespace

eng::Preferences& Coins::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

void Coins::Add(int value) {
    if (!object().activeInHierarchy()) {
        // No routine runs on an inactive object, and nothing shows the count.
        addToTotal(value);
        return;
    }
    startRoutine(test(value));
}

void Coins::Buy(int value) {
    Add(-value);
}

int Coins::balance() {
    // Example: a purchase of 300 from 1000 has shown 900 so far, so 900 is stored, 700 - 900 =
    // -200 is owed, and the balance is 700.
    int64_t total = prefs().getInt(prefkey::AllCoins);
    for (const Change& c : changes_) total += int64_t{c.end} - c.shown;
    return clampToInt(total);
}

bool Coins::spend(int price) {
    if (balance() < price) {
        eng::log::info("You don't have enough money");
        return false;
    }
    Buy(price);
    return true;
}

void Coins::AddMoney() {
    Add(kMoneyCheat);
}

eng::Routine Coins::test(int value) {
    const int start = prefs().getInt(prefkey::AllCoins);
    const uint64_t id = nextChange_++;
    changes_.push_back({id, start, clampToInt(int64_t{start} + value), start});
    while (step(id)) {
        co_await eng::nextFrame();
        // Looked up again after each wait, because other changes may have been added or erased
        // meanwhile, which moves the vector's elements.
        if (Change* c = find(id)) c->elapsed += scene().time().deltaTime;
    }
}

Coins::Change* Coins::find(uint64_t id) {
    for (Change& c : changes_)
        if (c.id == id) return &c;
    return nullptr;
}

bool Coins::step(uint64_t id) {
    Change* c = find(id);
    if (!c) return false;  // landed already (the wallet stopped being active)
    const bool running = c->elapsed < duration;
    // Once the time is up the exact end is used, so rounding in earlier steps leaves no coin
    // behind.
    int now = c->end;
    if (running) {
        const double t = c->elapsed / duration;
        // From 1000 to 700 over 0.5 seconds, at 0.25 seconds t is 0.5 and now is 850; if 900 was
        // shown, this step adds -50.
        now = static_cast<int>(std::trunc(c->start + (static_cast<double>(c->end) - c->start) * t));
    }
    const int64_t delta = int64_t{now} - c->shown;
    c->shown = now;
    // Erasing ends the use of c, which points into this vector; delta was taken before.
    if (!running) std::erase_if(changes_, [id](const Change& x) { return x.id == id; });
    addToTotal(delta);
    return running;
}

void Coins::addToTotal(int64_t delta) {
    eng::Preferences& p = prefs();
    coins = clampToInt(p.getInt(prefkey::AllCoins) + delta);
    p.setInt(prefkey::AllCoins, coins);
}

void Coins::settle() {
    int64_t owed = 0;
    for (const Change& c : changes_) owed += int64_t{c.end} - c.shown;
    // With the list empty, a routine still waiting finds no change at its next step and ends
    // without paying again.
    changes_.clear();
    if (owed != 0) addToTotal(owed);
}

void Coins::onDisable() {
    settle();
}

void Coins::update() {
    coins = prefs().getInt(prefkey::AllCoins);
    const std::string shown = std::to_string(coins);
    // Labels that are not set are skipped.
    for (const eng::Ref<eng::Text>* label : {&textCoins, &BattleCoins, &LuckySpinCoins})
        if (*label) (*label)->text = shown;
}

void Coins::viewVideo() {
    eng::Preferences& p = prefs();
    if (!p.hasKey(prefkey::videoStore)) p.setInt(prefkey::videoStore, 1);
    numberView = p.getInt(prefkey::videoStore);
    eng::Ads* ads = eng::Ads::instance();
    if (!ads) {
        eng::log::error("Coins: no ads service for the free-coins video");
        return;
    }
    // The video may end after the wallet is gone, so the callback holds a Ref and tests it before
    // paying.
    ads->showRewardedVideo([wallet = eng::Ref<Coins>(this)](bool watched) {
        if (!watched || !wallet) return;
        wallet->numberView += 1;
        wallet->Add(kVideoCoins);
        wallet->prefs().setInt(prefkey::videoStore, wallet->numberView);
    });
}

void Coins::Rate() {
    if (eng::Ads* ads = eng::Ads::instance())
        ads->openRatingPage();
    else
        eng::log::error("Coins: no ads service to open the rating page");
    Add(rateCoins);
    prefs().setString(prefkey::rate, "true");
}

void Coins::LikeFanpage() {
    if (fanpageUrl.empty())
        eng::log::error("Coins: no social page address is set");
    else
        openPage(scene(), fanpageUrl);
    Add(likeCoins);
    prefs().setString(prefkey::like, "true");
}

void Coins::ResetLikeAndRate() {
    resetLikeAndRate(prefs());
}

void Coins::describe(eng::TypeInfo<Coins>& t) {
    t.ref("textCoins", &Coins::textCoins)
        .ref("BattleCoins", &Coins::BattleCoins)
        .ref("LuckySpinCoins", &Coins::LuckySpinCoins)
        .field("coins", &Coins::coins)
        .field("duration", &Coins::duration)
        .field("rateCoins", &Coins::rateCoins)
        .field("likeCoins", &Coins::likeCoins)
        .field("numberView", &Coins::numberView)
        .field("fanpageUrl", &Coins::fanpageUrl)
        .message("AddMoney", &Coins::AddMoney)
        .message("viewVideo", &Coins::viewVideo)
        .message("Rate", &Coins::Rate)
        .message("LikeFanpage", &Coins::LikeFanpage)
        .message("ResetLikeAndRate", &Coins::ResetLikeAndRate);
}
