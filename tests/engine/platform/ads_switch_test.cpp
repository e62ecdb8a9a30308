// The player's switch for the simulated banner and interstitials; rewarded videos stay
// the player's to ask for.
#include <gtest/gtest.h>

#include "engine/platform/ads.h"
#include "engine/platform/log.h"

namespace {

using eng::Ads;

// The switch and the game's own wish for a banner are kept apart: the banner is visible only when
// both say yes.
TEST(AdsSwitch, OffHidesTheBannerAndShowsNoInterstitial) {
    eng::log::LogCapture capture;
    Ads ads(Ads::Mode::Window);
    ads.showBanner();
    ads.setAdsShown(false);
    EXPECT_FALSE(ads.bannerVisible());
    ads.hideBanner();
    // Asked for while the switch is off, this shows nothing yet but is remembered, which is why
    // the banner appears once the switch goes back on.
    ads.showBanner();
    EXPECT_FALSE(ads.bannerVisible()) << "whatever the game asks";
    // Refused outright and not queued, so the count stays 0.
    ads.showInterstitial();
    EXPECT_EQ(ads.interstitialsShown(), 0);
    EXPECT_EQ(ads.overlay(), Ads::Overlay::None);

    ads.setAdsShown(true);
    EXPECT_TRUE(ads.bannerVisible()) << "the game still wants it";
    ads.showInterstitial();
    EXPECT_EQ(ads.overlay(), Ads::Overlay::Interstitial);
    ads.setAdsShown(false);
    EXPECT_EQ(ads.overlay(), Ads::Overlay::None) << "a running interstitial ends";
}

TEST(AdsSwitch, RewardedVideosStayThePlayersChoice) {
    for (Ads::Mode mode : {Ads::Mode::Headless, Ads::Mode::Window}) {
        Ads ads(mode);
        ads.setAdsShown(false);
        for (int i = 0; i < 300; ++i) ads.update(1.0f / 60);
        EXPECT_EQ(ads.videosRequested(), 0) << "never on its own";
        bool watched = false;
        ads.showRewardedVideo([&](bool w) { watched = w; });
        // 300 frames of 1/60 s are 5 seconds, enough for the windowed video to play to its end at
        // its default length.
        for (int i = 0; i < 300; ++i) ads.update(1.0f / 60);
        EXPECT_TRUE(watched) << "asked for, it plays with the ads off";
    }
}

}  // namespace
