#include "engine/app/app.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/app/presentation.h"
#include "engine/app/script.h"
#include "engine/platform/calendar.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/text_resource.h"
#include "engine/ui/input.h"

namespace eng {

namespace {

// Ranges of the numeric options. The frame time stops at the longest frame the scene
// steps (a longer one would be cut short and the run would lose time); game time stops
// at about 30 years, whose frame count at the shortest frame still fits with room.
constexpr double kMinFrameTime = 1e-4;
constexpr double kMaxSeconds = 1e9;
constexpr int kMinSide = 64, kMaxSide = 8192;

/// The App's options that a replay file decides (or that mean nothing in a replay): a
/// recording leaves them out of its start options, whose header lines hold what matters.
/// --script stays in: the game may ask whether a script played.
bool decidedByReplay(const std::string& name) {
    for (const char* o : {"--help", "--headless", "--frames", "--seconds", "--seed", "--frame-time",
                          "--size", "--monkey", "--dump-scene", "--screenshot", "--data-dir",
                          "--date", "--record", "--replay"})
        if (name == o) return true;
    return false;
}

/// Options a replay's start options never hold: the viewer's, the header's and the tools.
bool heldByViewerOrFile(const CommandLine& cli, const std::string& name) {
    return decidedByReplay(name) || cli.isViewing(name) || cli.isTool(name);
}

}  // namespace

/// Lets the game save the run's replay while it goes.
class App::Keeper final : public ReplayKeeper {
  public:
    explicit Keeper(App& app) : app_(app) {}
    bool save(const std::string& file, std::string& error) override {
        return app_.writeJournal(file, error);
    }

  private:
    App& app_;
};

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
                "the game's calendar date (default: the system clock's), for calendars")
        .option("--record", "FILE", "write the run's replay to FILE at its end")
        .option("--replay", "FILE",
                "play the run recorded in FILE again, to the bit (its start options come from "
                "the file)")
        .option("--frame-figures", "FROM",
                "headless: time each frame after the first FROM and print their mean at the end "
                "(the page's battle frame figure)")
        .viewing({"--help", "--headless", "--dump-scene", "--screenshot", "--record", "--replay",
                  "--frame-figures"});
    config_.bindingsFile = kBindingFile;
}

App::~App() = default;

App::Scratch::~Scratch() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

int App::parse(int argc, const char* const* argv) {
    std::string error;
    const std::string program = argc > 0 ? argv[0] : "ragbrawl";
    const CommandLine declared = cli_;
    if (!cli_.parse(argc, argv, error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                     cli_.usage(program).c_str());
        return 2;
    }
    if (cli_.has("--help")) {
        std::printf("%s", cli_.usage(program).c_str());
        return 0;
    }
    if (cli_.has("--replay"))
        if (const int code = takeReplay(program, declared); code >= 0) return code;
    config_.headless = cli_.has("--headless");
    config_.record = cli_.value("--record");
    config_.replay = cli_.value("--replay");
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
        cli_.number("--monkey", kMinFrameTime, kMaxSeconds, config_.monkey, error) &&
        cli_.whole("--frame-figures", 0, INT64_MAX, config_.frameFiguresFrom, error);
    if (ok && cli_.has("--date")) {
        const std::string date = cli_.value("--date");
        config_.date = parseDate(date);
        if (!config_.date) error = "--date takes a day as YYYY-MM-DD, not \"" + date + "\"";
    }
    if (ok) {
        // Options that exclude each other, or mean nothing without another.
        for (const std::string& e :
             {cli_.conflict({"--frames", "--seconds", "--script", "--monkey"}),
              cli_.needs("--seconds", "--headless"), cli_.needs("--frame-time", "--headless"),
              cli_.needs("--frame-figures", "--headless")})
            if (error.empty()) error = e;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    config_.frameTime = static_cast<float>(frameTime);
    config_.playedHeadless = config_.headless;
    if (replay_) {
        if (const int code = applyReplay(program); code >= 0) return code;
    } else if (!config_.script.empty()) {
        auto script = std::make_unique<Script>();
        if (!Script::load(config_.script, *script, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 2;
        }
        script_ = std::move(script);
    }
    random().setSeed(config_.seed);
    if (config_.date) setToday(config_.date);
    Replay& j = journal_;
    j.seed = config_.seed;
    j.headless = config_.playedHeadless;
    j.date = today();
    j.size = config_.size;
    frames_.start(j.size);
    j.args = replay_ ? replay_->args : cli_.words([this](const std::string& name) {
        return !heldByViewerOrFile(cli_, name);
    });
    return -1;
}

int App::takeReplay(const std::string& program, const CommandLine& declared) {
    const std::string file = cli_.value("--replay");
    auto replay = std::make_unique<Replay>();
    std::string error;
    if (!readReplayFile(file, *replay, error)) {
        std::fprintf(stderr, "%s: cannot play the replay: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    if (replay->version != programVersion()) {
        std::fprintf(stderr,
                     "%s: cannot play the replay: %s was recorded by another version of the "
                     "program (%s; this one is %s)\n",
                     program.c_str(), file.c_str(), replay->version.c_str(),
                     programVersion().c_str());
        return 2;
    }
    // The viewer chooses only how to look at the run; everything else is the file's.
    const std::vector<std::string> viewer =
        cli_.words([this](const std::string& name) { return cli_.isViewing(name); });
    if (const std::vector<std::string> others =
            cli_.words([this](const std::string& name) { return !cli_.isViewing(name); });
        !others.empty()) {
        std::fprintf(stderr,
                     "%s: %s cannot be given with --replay: the run's options come from %s\n",
                     program.c_str(), others.front().c_str(), file.c_str());
        return 2;
    }
    // The file's options only choose what the run plays: one that says where to write, how
    // to look or what tool to run would let a file from elsewhere reach the viewer's files.
    std::vector<const char*> words{program.c_str()};
    for (const std::string& w : replay->args) words.push_back(w.c_str());
    CommandLine fromFile = declared;
    if (!fromFile.parse(static_cast<int>(words.size()), words.data(), error)) {
        std::fprintf(stderr, "%s: cannot play the replay: %s starts the run with %s\n",
                     program.c_str(), file.c_str(), error.c_str());
        return 2;
    }
    if (const std::vector<std::string> held = fromFile.words(
            [&fromFile](const std::string& name) { return heldByViewerOrFile(fromFile, name); });
        !held.empty()) {
        std::fprintf(stderr,
                     "%s: cannot play the replay: %s starts the run with %s, which no "
                     "recording holds\n",
                     program.c_str(), file.c_str(), held.front().c_str());
        return 2;
    }
    for (const std::string& w : viewer) words.push_back(w.c_str());
    cli_ = declared;
    if (!cli_.parse(static_cast<int>(words.size()), words.data(), error)) {
        std::fprintf(stderr, "%s: cannot play the replay: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    replay_ = std::move(replay);
    return -1;
}

int App::applyReplay(const std::string& program) {
    const Replay& r = *replay_;
    config_.seed = r.seed;
    config_.date = r.date;
    config_.size = r.size;
    config_.frames = static_cast<int64_t>(r.frames.size());
    config_.playedHeadless = r.headless;
    config_.script.clear();  // its input is in the file
    for (const ReplayFrame& f : r.frames)
        if (f.size != r.size) config_.resizableScreen = true;
    // The run plays on a copy of the saves it started from, never on the player's own.
    std::string dir = (std::filesystem::temp_directory_path() / "ragbrawl-replay-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "%s: cannot play the replay: no scratch folder for its saves\n",
                     program.c_str());
        return 1;
    }
    scratch_.dir = dir;
    config_.dataDir = dir;
    for (const Replay::SaveFile& s : r.saves) {
        const std::filesystem::path path = std::filesystem::path(dir) / s.name;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!files::writeAtomic(path.string(), s.bytes)) {
            std::fprintf(stderr, "%s: cannot play the replay: cannot write its save %s\n",
                         program.c_str(), s.name.c_str());
            return 1;
        }
    }
    return -1;
}

int App::setContentFolder(const std::filesystem::path& folder) {
    if (replay_) return setContentFingerprint(folderFingerprint(folder));
    const int code = setContentFingerprint("");
    contentFolder_ = folder;
    return code;
}

int App::setContentFingerprint(const std::string& fingerprint) {
    begun_ = true;
    contentFolder_.clear();
    journal_.content = fingerprint;
    if (replay_ && replay_->content != fingerprint) {
        std::fprintf(stderr,
                     "ragbrawl: cannot play the replay: %s was recorded with other content "
                     "(fingerprint %s; this content's is %s)\n",
                     config_.replay.c_str(), replay_->content.c_str(), fingerprint.c_str());
        return 2;
    }
    journal_.saves = replay_ ? replay_->saves : readFolderFiles(dataFolder());
    return -1;
}

bool App::writeJournal(const std::string& file, std::string& error) {
    if (!contentFolder_.empty()) {
        journal_.content = folderFingerprint(contentFolder_);
        contentFolder_.clear();
    }
    journal_.version = programVersion();
    return frames_.write(file, journal_, error);
}

bool App::onInput(const SDL_Event& e, const std::string& action) {
    // What the game queues itself (its autopilot) it queues again when played back.
    if (gameTurn_) return true;
    // A replay's run hears only the file: the window's own input is dropped.
    if (replay_ && !injecting_) return false;
    if (!action.empty()) {
        frames_.input({action, {}});
        return true;
    }
    // Events that carry pointers stay out, and so do the frequent ones the input layer does
    // not read (a long session would keep them all): raw joystick events beside the game
    // controller's own, sensors, and the mouse moving with no button held.
    switch (e.type) {
        case SDL_USEREVENT:
        case SDL_SYSWMEVENT:
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE:
        case SDL_SENSORUPDATE:
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.state == 0) return true;
            break;
        default:
            if (e.type >= SDL_JOYAXISMOTION && e.type < SDL_CONTROLLERAXISMOTION) return true;
            break;
    }
    frames_.input({"", e});
    return true;
}

bool App::replayBeforeFrame(float& dt) {
    if (replayNext_ >= replay_->frames.size()) return false;
    const ReplayFrame& f = replay_->frames[replayNext_++];
    Presentation& p = *presentation_;
    if (p.ui->screenSize() != f.size) p.resize(f.size);
    injecting_ = true;
    for (const ReplayInput& in : f.inputs) {
        if (!in.press.empty())
            p.input->press(in.press);
        else
            p.input->push(in.event);
    }
    injecting_ = false;
    dt = f.dt;
    return true;
}

void App::journalFrame(float dt) {
    frames_.frame(dt, presentation_ ? presentation_->ui->screenSize() : config_.size);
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
    if (!begun_)
        if (const int code = setContentFolder(TextResource::contentRoot()); code >= 0)
            return code;
    // A window, a script, random input or a screenshot needs presentation even when the
    // game did not set it up.
    const bool monkey = config_.monkey > 0;
    if (!presentation_ && (!config_.headless || wantsPixels() || script_ || monkey || replay_))
        installPresentation(*this);
    if (presentation_)
        presentation_->input->setEventFilter(
            [this](const SDL_Event& e, const std::string& action) { return onInput(e, action); });
    if (replay_ && config_.resizableScreen && !presentation_->window &&
        !presentation_->headlessSize) {
        log::error("cannot play the replay: its screen changes size, which this screen cannot");
        return 1;
    }
    if (!scene_.system<ReplayKeeper>()) scene_.addSystem<Keeper>(*this);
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
    if (std::string error; !config_.record.empty() && !writeJournal(config_.record, error)) {
        log::error("cannot write the replay: " + error);
        code = 1;
    }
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
        scriptStatus_ =
            player_->stoppedEarly() ? ScriptPlayer::Status::Failed : ScriptPlayer::Status::Done;
    if (scriptStatus_ != ScriptPlayer::Status::Failed) return true;
    log::error(player_->failure());
    return false;
}

int App::runHeadless() {
    // A script runs as long as it has lines.
    const int64_t frames = player_ ? INT64_MAX : headlessFrameBudget();
    // The frame figure is the page's (engine/app/browser.cpp): each turn timed as a whole,
    // here the frame step, which is all a headless turn does.
    const int64_t timedFrom = config_.frameFiguresFrom;
    int64_t timed = 0;
    double seconds = 0;
    for (int64_t i = 0; i < frames && !quit_; ++i) {
        const bool timing = timedFrom >= 0 && i >= timedFrom;
        const auto began =
            timing ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        const bool goOn = stepFrame(config_.frameTime);
        if (timing) {
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            ++timed;
        }
        if (!goOn) break;
    }
    if (timedFrom >= 0)
        std::fprintf(stderr,
                     "frame figures: {\"from\": %lld, \"frames\": %lld, \"frameMs\": %.4f}\n",
                     static_cast<long long>(timedFrom), static_cast<long long>(timed),
                     timed ? seconds * 1000.0 / static_cast<double>(timed) : 0.0);
    return writeScreenshot() ? 0 : 1;
}

bool App::stepFrame(float dt) {
    if (replay_ ? !replayBeforeFrame(dt) : !scriptBeforeFrame() || !monkeyBeforeFrame())
        return false;
    journalFrame(dt);
    gameTurn_ = true;
    scene_.frame(dt);
    if (afterFrame) afterFrame();
    gameTurn_ = false;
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
