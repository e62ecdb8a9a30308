#pragma once
/// The ads service, simulated locally: a banner that is shown or hidden, interstitials,
/// rewarded videos whose completion callback always arrives from `update()` (never inside
/// the call that asked for the video), and the app's rating page.
///
/// Headless, a video's outcome is a setting. In a window, an interstitial or a rewarded
/// video is an overlay that runs for a few seconds; the renderer draws it from the state
/// below and the player may skip it: a video watched to its end reports success, a skipped
/// one failure.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Ads {
  public:
    enum class Mode { Headless, Window };
    /// Headless outcome of rewarded videos: always watched, never, or alternately watched
    /// and not (starting with watched).
    enum class Outcome { Always, Never, Alternate };
    enum class Overlay { None, Interstitial, RewardedVideo };
    using VideoDone = std::function<void(bool watched)>;

    explicit Ads(Mode mode = Mode::Headless, Outcome outcome = Outcome::Always);
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    /// The shared instance: the first service alive. A second one logs an error and is not
    /// shared.
    static Ads* instance();

    /// The player's switch for the banner and the interstitials (on at first). Off, the
    /// banner stays hidden whatever the game asks, and asked-for interstitials are not
    /// shown nor counted; turned on again, the banner shows if the game still wants it.
    /// Rewarded videos are never affected: the player asks for each one.
    void setAdsShown(bool shown);
    bool adsShown() const { return adsShown_; }
    /// The preference key of the switch (1 on, 0 off; on when absent).
    static constexpr const char* kShowAdsKey = "showAds";

    void showBanner();
    void hideBanner();
    bool bannerVisible() const { return banner_ && adsShown_; }

    void showInterstitial();
    int interstitialsShown() const { return interstitials_; }

    /// Asks for a rewarded video; `done(watched)` is called from a later `update()`.
    void showRewardedVideo(VideoDone done);
    int videosRequested() const { return videos_; }

    /// Opens the rating page in the browser (headless: only logs it).
    void openRatingPage();
    void setRatingUrl(std::string url) { ratingUrl_ = std::move(url); }

    /// "always", "never" or "alternate" (the setting's spelling); nothing for other text.
    static std::optional<Outcome> outcomeFromName(std::string_view name);
    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome outcome() const { return outcome_; }
    void setVideoSeconds(float seconds) { videoSeconds_ = seconds > 0.1f ? seconds : 0.1f; }
    void setInterstitialSeconds(float seconds) { interstitialSeconds_ = seconds; }

    /// Called once per frame, at the start of the frame, with the unscaled frame time:
    /// runs the overlay's clock and delivers the callbacks that are due.
    void update(float unscaledDt);

    /// Skips the overlay being shown; takes effect at the next `update()`.
    void skip();

    // What the renderer draws.
    Overlay overlay() const { return overlay_; }
    bool videoPlaying() const { return overlay_ == Overlay::RewardedVideo; }
    float secondsLeft() const { return secondsLeft_; }
    bool skipRequested() const { return skipRequested_; }

  private:
    struct Due {
        VideoDone done;
        bool watched;
    };
    bool nextHeadlessOutcome();
    void finishOverlay(bool watched);

    Mode mode_;
    Outcome outcome_;
    bool alternateNext_ = true;
    bool banner_ = false;  // the game wants the banner
    bool adsShown_ = true;
    int interstitials_ = 0;
    int videos_ = 0;
    std::string ratingUrl_;
    float videoSeconds_ = 3.0f;
    float interstitialSeconds_ = 2.0f;
    Overlay overlay_ = Overlay::None;
    float secondsLeft_ = 0.0f;
    bool skipRequested_ = false;
    VideoDone playing_;
    std::vector<Due> due_;
};

}  // namespace eng
