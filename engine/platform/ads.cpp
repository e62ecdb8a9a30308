/*
 * Turns each ad request into a log line, an overlay with a countdown, or a queued callback.
 * Headless, a rewarded video has its outcome decided at once and goes straight into `due_`; in a
 * window its callback waits in `playing_` until `finishOverlay()` queues it with the result.
 * Callbacks run from `update()` alone, which also ends overlays that ran out or were skipped, so
 * answers arrive only while it keeps being called.
 */
#include "engine/platform/ads.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace eng {

namespace {
Ads* g_instance = nullptr;
}

Ads::Ads(Mode mode, Outcome outcome) : mode_(mode), outcome_(outcome) {
    if (g_instance)
        log::error("Ads: a second ads service was created; the first stays the shared one");
    else
        g_instance = this;
}

Ads::~Ads() {
    // After this `instance()` is null even if a second service is still alive, since that one was
    // never registered.
    if (g_instance == this) g_instance = nullptr;
}

Ads* Ads::instance() {
    return g_instance;
}

std::optional<Ads::Outcome> Ads::outcomeFromName(std::string_view name) {
    if (name == "always") return Outcome::Always;
    if (name == "never") return Outcome::Never;
    if (name == "alternate") return Outcome::Alternate;
    return std::nullopt;
}

void Ads::setAdsShown(bool shown) {
    if (adsShown_ == shown) return;
    // Taken before the switch changes, so that a banner line is logged only when its visibility
    // really flips.
    const bool before = bannerVisible();
    adsShown_ = shown;
    log::info(shown ? "Ads: banner and interstitials on" : "Ads: banner and interstitials off");
    if (before != bannerVisible()) log::info(before ? "Ads: banner hidden" : "Ads: banner shown");
    if (!shown && overlay_ == Overlay::Interstitial) finishOverlay(false);
}

void Ads::showBanner() {
    if (banner_) return;
    banner_ = true;
    if (adsShown_) log::info("Ads: banner shown");
}

void Ads::hideBanner() {
    if (!banner_) return;
    banner_ = false;
    if (adsShown_) log::info("Ads: banner hidden");
}

void Ads::showInterstitial() {
    if (!adsShown_) {
        log::info("Ads: interstitial not shown: ads are off");
        return;
    }
    // Counted even when no overlay follows: headless, with another overlay up, or with a length of
    // zero.
    ++interstitials_;
    log::info("Ads: interstitial shown");
    if (mode_ == Mode::Window && overlay_ == Overlay::None && interstitialSeconds_ > 0) {
        overlay_ = Overlay::Interstitial;
        secondsLeft_ = interstitialSeconds_;
        skipRequested_ = false;
    }
}

bool Ads::nextHeadlessOutcome() {
    switch (outcome_) {
        case Outcome::Always:
            return true;
        case Outcome::Never:
            return false;
        case Outcome::Alternate:
            break;
    }
    // Successive calls give true, false, true; the other outcomes leave the turn where it was.
    bool watched = alternateNext_;
    alternateNext_ = !alternateNext_;
    return watched;
}

void Ads::showRewardedVideo(VideoDone done) {
    ++videos_;
    // Calling an empty std::function throws, so `update()` is given one that does nothing.
    if (!done) done = [](bool) {};
    if (mode_ == Mode::Headless) {
        bool watched = nextHeadlessOutcome();
        log::info(watched ? "Ads: rewarded video watched" : "Ads: rewarded video not watched");
        due_.push_back({std::move(done), watched});
        return;
    }
    if (overlay_ == Overlay::RewardedVideo) {
        log::error("Ads: a rewarded video is already playing");
        due_.push_back({std::move(done), false});
        return;
    }
    // A video replaces an interstitial still on screen.
    overlay_ = Overlay::RewardedVideo;
    secondsLeft_ = videoSeconds_;
    skipRequested_ = false;
    playing_ = std::move(done);
    log::info("Ads: rewarded video started");
}

void Ads::openRatingPage() {
    if (ratingUrl_.empty()) {
        log::error("Ads: no rating page address is set");
        return;
    }
    if (mode_ == Mode::Headless) {
        log::info("Ads: rating page " + ratingUrl_);
        return;
    }
    openUrl(ratingUrl_);
}

void Ads::skip() {
    if (overlay_ != Overlay::None) skipRequested_ = true;
}

void Ads::finishOverlay(bool watched) {
    if (overlay_ == Overlay::RewardedVideo) {
        log::info(watched ? "Ads: rewarded video watched" : "Ads: rewarded video skipped");
        due_.push_back({std::move(playing_), watched});
        playing_ = nullptr;
    }
    overlay_ = Overlay::None;
    secondsLeft_ = 0.0f;
    skipRequested_ = false;
}

void Ads::update(float unscaledDt) {
    // Callbacks asked for before this frame; those a callback asks for wait for the next.
    std::vector<Due> due;
    // A callback may ask for another video, which pushes onto `due_`; looping over a local list
    // keeps that from invalidating the loop.
    due.swap(due_);
    if (overlay_ != Overlay::None) {
        if (skipRequested_) {
            finishOverlay(false);
        } else {
            // A negative or NaN frame time counts as zero.
            secondsLeft_ -= unscaledDt > 0 ? unscaledDt : 0.0f;
            if (secondsLeft_ <= 0.0f) finishOverlay(true);
        }
        // Since the swap only `finishOverlay()` can have queued anything, so a video that ends now
        // is reported in this same call, after the older requests.
        for (Due& d : due_) due.push_back(std::move(d));
        due_.clear();
    }
    for (Due& d : due) d.done(d.watched);
}

}  // namespace eng
