#include "engine/app/app.h"

#include <cmath>
#include <cstdio>

#include "engine/app/presentation.h"
#include "engine/app/script.h"
#include "engine/platform/calendar.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/input.h"

namespace eng {

namespace {

// Ranges of the numeric options. The frame time stops at the longest frame the scene
// steps (a longer one would be cut short and the run would lose time); game time stops
// at about 30 years, whose frame count at the shortest frame still fits with room.
constexpr double kMinFrameTime = 1e-4;
constexpr double kMaxSeconds = 1e9;
constexpr int kMinSide = 64, kMaxSide = 8192;

}  // namespace

int64_t framesFor(double seconds, float frameTime) {
    return static_cast<int64_t>(std::ceil(seconds / frameTime - 1e-4));
}

App::App() {
    cli_.flag("--help", "show this text")
        .flag("--headless", "run without a window, with a fixed frame time")
        .option("--frames", "N", "run N frames, then quit")
        .option("--seconds", "S", "headless: run S seconds of game time")
        .option("--seed", "N", "seed of the random source (default 1)")
        .option("--frame-time", "S", "headless frame time in seconds (default 1/60)")
        .option("--size", "WxH", "the window's size, or the headless screen's (default 1280x720)")
        .option("--script", "FILE", "play the commands of FILE (see content/scripts/README.md)")
        .option("--monkey", "SECONDS",
                "random presses, drags, keys and screen sizes for SECONDS (headless: of game "
                "time), then a one-line JSON summary")
        .flag("--dump-scene", "print the object tree with its fields at the end")
        .option("--screenshot", "FILE", "write the last frame to a PNG file")
        .option("--data-dir", "DIR", "keep player data in DIR instead of the user folder")
        .option("--date", "YYYY-MM-DD",
                "the game's calendar date (default: the system clock's), for calendars");
    config_.bindingsFile = kBindingFile;
}

App::~App() = default;

int App::parse(int argc, const char* const* argv) {
    std::string error;
    const std::string program = argc > 0 ? argv[0] : "ragbrawl";
    if (!cli_.parse(argc, argv, error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                     cli_.usage(program).c_str());
        return 2;
    }
    if (cli_.has("--help")) {
        std::printf("%s", cli_.usage(program).c_str());
        return 0;
    }
    config_.headless = cli_.has("--headless");
    config_.dumpScene = cli_.has("--dump-scene");
    config_.screenshot = cli_.value("--screenshot");
    config_.dataDir = cli_.value("--data-dir");
    config_.script = cli_.value("--script");
    double frameTime = config_.frameTime;
    const bool ok =
        cli_.whole("--frames", 0, INT64_MAX, config_.frames, error) &&
        cli_.number("--seconds", 0, kMaxSeconds, config_.seconds, error) &&
        cli_.whole("--seed", config_.seed, error) &&
        cli_.number("--frame-time", kMinFrameTime, Time{}.maximumDeltaTime, frameTime, error) &&
        cli_.size("--size", kMinSide, kMaxSide, config_.size.w, config_.size.h, error) &&
        cli_.number("--monkey", kMinFrameTime, kMaxSeconds, config_.monkey, error);
    if (ok && cli_.has("--date")) {
        const std::string date = cli_.value("--date");
        config_.date = parseDate(date);
        if (!config_.date) error = "--date takes a day as YYYY-MM-DD, not \"" + date + "\"";
    }
    if (ok) {
        // Options that exclude each other, or mean nothing without another.
        for (const std::string& e :
             {cli_.conflict({"--frames", "--seconds", "--script", "--monkey"}),
              cli_.needs("--seconds", "--headless"), cli_.needs("--frame-time", "--headless")})
            if (error.empty()) error = e;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    config_.frameTime = static_cast<float>(frameTime);
    if (!config_.script.empty()) {
        auto script = std::make_unique<Script>();
        if (!Script::load(config_.script, *script, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 2;
        }
        script_ = std::move(script);
    }
    random().setSeed(config_.seed);
    if (config_.date) setToday(config_.date);
    return -1;
}

int64_t App::headlessFrameBudget() const {
    if (config_.frames >= 0) return config_.frames;
    if (config_.monkey > 0) return framesFor(config_.monkey, config_.frameTime);
    if (config_.seconds >= 0) return framesFor(config_.seconds, config_.frameTime);
    return 1;
}

bool App::wantsPixels() const {
    return !config_.screenshot.empty() || (script_ && script_->takesScreenshots());
}

int App::run() {
    // A window, a script, random input or a screenshot needs presentation even when the
    // game did not set it up.
    const bool monkey = config_.monkey > 0;
    if (!presentation_ && (!config_.headless || wantsPixels() || script_ || monkey))
        installPresentation(*this);
    if (script_)
        player_ = std::make_unique<ScriptPlayer>(*script_, scene_, *presentation_,
                                                 config_.headless ? config_.frameTime : 0.0f);
    if (monkey) {
        Presentation& p = *presentation_;
        monkey_ = std::make_unique<Monkey>(scene_, p, config_.seed, monkeyHooks,
                                           [&p](Size s) { return p.resize(s); });
    }
    int code = config_.headless ? runHeadless() : runWindowed();
    if (player_ && !scriptSucceeded()) code = 1;
    if (monkey_) {
        monkey_->release();
        std::printf("%s\n", monkey_->summary().dump().c_str());
        std::fflush(stdout);
    }
    if (config_.dumpScene) std::printf("%s", dumpScene(scene_).c_str());
    return code;
}

bool App::scriptBeforeFrame() {
    if (!player_) return true;
    scriptStatus_ = player_->beforeFrame();
    return scriptStatus_ == ScriptPlayer::Status::RunFrame;
}

bool App::monkeyBeforeFrame() {
    if (!monkey_) return true;
    // Headless the frames are counted out beforehand; a window plays for real seconds.
    if (!config_.headless && scene_.time().unscaledTime >= config_.monkey) return false;
    monkey_->beforeFrame();
    return true;
}

void App::monkeyAfterFrame() {
    if (monkey_) monkey_->afterFrame();
}

bool App::scriptSucceeded() {
    // The loop stopped while the script wanted frames: the game quit under it.
    if (scriptStatus_ == ScriptPlayer::Status::RunFrame)
        scriptStatus_ = player_->stoppedEarly() ? ScriptPlayer::Status::Failed
                                                : ScriptPlayer::Status::Done;
    if (scriptStatus_ != ScriptPlayer::Status::Failed) return true;
    log::error(player_->failure());
    return false;
}

int App::runHeadless() {
    // A script runs as long as it has lines.
    const int64_t frames = player_ ? INT64_MAX : headlessFrameBudget();
    for (int64_t i = 0; i < frames && !quit_; ++i)
        if (!stepFrame(config_.frameTime)) break;
    return writeScreenshot() ? 0 : 1;
}

bool App::stepFrame(float dt) {
    if (!scriptBeforeFrame() || !monkeyBeforeFrame()) return false;
    scene_.frame(dt);
    if (afterFrame) afterFrame();
    monkeyAfterFrame();
    return true;
}

bool App::writeScreenshot() {
    if (config_.screenshot.empty()) return true;
    if (!presentation_) {
        log::error("cannot write " + config_.screenshot + ": nothing draws");
        return false;
    }
    return presentation_->screenshot(config_.screenshot);
}

}  // namespace eng
