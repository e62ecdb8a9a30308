/*
 * Drives the ads service by hand, one update per simulated frame, and checks when each video
 * request ends and with what answer. A VideoProbe hands the service a callback and counts the
 * frames it runs, so a test can tell a reply inside the call from one on a later frame. Headless
 * mode answers from the chosen outcome on the next frame, while window mode runs a video down by
 * its seconds or until it is skipped. The banner, the interstitial, the shared instance and the
 * setting names are checked as well.
 */
#include "engine/platform/ads.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

using eng::Ads;

namespace {

// Runs frames of 1/60 s until the callback arrives; returns the frame it arrived in
// (0 = within the call itself), or -1.
struct VideoProbe {
    int frame = 0;
    int arrivedAt = -1;
    int calls = 0;
    bool watched = false;
    // The callback keeps a pointer to this probe, so the probe must stay in place until the
    // service has answered. A repeated answer overwrites watched and arrivedAt but shows up in
    // calls.
    Ads::VideoDone callback() {
        return [this](bool w) {
            ++calls;
            watched = w;
            arrivedAt = frame;
        };
    }
    void frames(Ads& ads, int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so an answer in the first update is recorded as frame 1
            // and 0 is left for one inside the call.
            ++frame;
            ads.update(1.0f / 60);
        }
    }
};

TEST(Ads, HeadlessOutcomesArriveOnTheNextFrame) {
    struct Case {
        Ads::Outcome outcome;
        std::vector<bool> expected;
    };
    eng::log::LogCapture capture;
    for (const Case& c : {Case{Ads::Outcome::Always, {true, true, true}},
                          Case{Ads::Outcome::Never, {false, false, false}},
                          Case{Ads::Outcome::Alternate, {true, false, true}}}) {
        // One service serves all the requests of a case, because Alternate has to remember its
        // last answer: true, false, true.
        Ads ads(Ads::Mode::Headless, c.outcome);
        for (bool expected : c.expected) {
            VideoProbe probe;
            ads.showRewardedVideo(probe.callback());
            EXPECT_EQ(probe.calls, 0) << "never inside the call";
            probe.frames(ads, 3);
            EXPECT_EQ(probe.calls, 1);
            EXPECT_EQ(probe.arrivedAt, 1);
            EXPECT_EQ(probe.watched, expected);
        }
    }
}

TEST(Ads, ACallbackAskingForAnotherVideoGetsItOnALaterFrame) {
    eng::log::LogCapture capture;
    Ads ads;
    VideoProbe second;
    int firstAt = -1;
    VideoProbe clock;
    ads.showRewardedVideo([&](bool) {
        firstAt = clock.frame;
        ads.showRewardedVideo(second.callback());
    });
    clock.frames(ads, 1);
    // The second probe has run no frames of its own, so its counter is set to match the clock; its
    // next frame is then number 2.
    second.frame = 1;
    EXPECT_EQ(firstAt, 1);
    EXPECT_EQ(second.calls, 0);
    second.frames(ads, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.arrivedAt, 2);
}

TEST(Ads, WindowedVideoPlaysForItsLengthOrIsSkipped) {
    eng::log::LogCapture capture;
    Ads ads(Ads::Mode::Window, Ads::Outcome::Never);  // the setting is for headless runs
    ads.setVideoSeconds(1.0f);

    VideoProbe watched;
    ads.showRewardedVideo(watched.callback());
    EXPECT_TRUE(ads.videoPlaying());
    EXPECT_FLOAT_EQ(ads.secondsLeft(), 1.0f);
    watched.frames(ads, 30);
    EXPECT_TRUE(ads.videoPlaying());
    EXPECT_NEAR(ads.secondsLeft(), 0.5f, 1e-3);
    EXPECT_EQ(watched.calls, 0);
    // 30 + 31 frames are one more than the 60 that make a second, which leaves room for rounding
    // in the summed 1/60 steps.
    watched.frames(ads, 31);
    EXPECT_FALSE(ads.videoPlaying());
    EXPECT_EQ(watched.calls, 1);
    EXPECT_TRUE(watched.watched);

    VideoProbe skipped;
    ads.showRewardedVideo(skipped.callback());
    skipped.frames(ads, 5);
    ads.skip();
    EXPECT_TRUE(ads.skipRequested());
    EXPECT_EQ(skipped.calls, 0) << "the skip takes effect on the next frame";
    skipped.frames(ads, 1);
    EXPECT_EQ(skipped.calls, 1);
    EXPECT_FALSE(skipped.watched);
    EXPECT_EQ(ads.overlay(), Ads::Overlay::None);

    // Asking again while a video plays fails that request only.
    VideoProbe playing, extra;
    ads.showRewardedVideo(playing.callback());
    ads.showRewardedVideo(extra.callback());
    // One frame is enough for the refused request to answer false, and far too short to end the
    // one-second video that is playing.
    extra.frames(ads, 1);
    EXPECT_EQ(extra.calls, 1);
    EXPECT_FALSE(extra.watched);
    EXPECT_TRUE(ads.videoPlaying());
    EXPECT_TRUE(capture.containsError("already playing"));
}

TEST(Ads, BannerInterstitialAndSharedInstance) {
    eng::log::LogCapture capture;
    Ads ads(Ads::Mode::Window);
    EXPECT_EQ(Ads::instance(), &ads);
    {
        // A second service logs an error and does not take over the shared instance, nor does its
        // end clear it.
        Ads second;
        EXPECT_EQ(Ads::instance(), &ads);
        EXPECT_TRUE(capture.containsError("second ads service"));
    }
    EXPECT_EQ(Ads::instance(), &ads);

    EXPECT_FALSE(ads.bannerVisible());
    ads.showBanner();
    // Showing a banner that is already visible changes nothing and logs no second line.
    ads.showBanner();
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(capture.count("banner shown"), 1);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());

    ads.setInterstitialSeconds(0.5f);
    ads.showInterstitial();
    EXPECT_EQ(ads.overlay(), Ads::Overlay::Interstitial);
    // 0.5 s is 30 frames; the extra one covers rounding.
    for (int i = 0; i < 31; ++i) ads.update(1.0f / 60);
    EXPECT_EQ(ads.overlay(), Ads::Overlay::None);
    EXPECT_EQ(ads.interstitialsShown(), 1);

    ads.openRatingPage();
    EXPECT_TRUE(capture.containsError("no rating page"));
}

TEST(Ads, OutcomeSettingNames) {
    EXPECT_EQ(Ads::outcomeFromName("always"), Ads::Outcome::Always);
    EXPECT_EQ(Ads::outcomeFromName("never"), Ads::Outcome::Never);
    EXPECT_EQ(Ads::outcomeFromName("alternate"), Ads::Outcome::Alternate);
    // Names are case-sensitive, and an unknown one gives no outcome rather than a default.
    EXPECT_FALSE(Ads::outcomeFromName("Always"));
}

TEST(Ads, InstanceIsClearedWhenTheServiceGoes) {
    { Ads ads; }
    EXPECT_EQ(Ads::instance(), nullptr);
}

}  // namespace
