#include "engine/app/app.h"

#include <cmath>
#include <cstdio>

#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace eng {

App::App() {
    cli_.flag("--help", "show this text")
        .flag("--headless", "run without a window, with a fixed frame time")
        .option("--frames", "N", "run N frames, then quit")
        .option("--seconds", "S", "headless: run S seconds of game time")
        .option("--seed", "N", "seed of the random source (default 1)")
        .option("--frame-time", "S", "headless frame time in seconds (default 1/60)")
        .flag("--dump-scene", "print the object tree with its fields at the end")
        .option("--screenshot", "FILE", "write the last frame to a PNG file")
        .option("--data-dir", "DIR", "keep player data in DIR instead of the user folder");
}

App::~App() = default;

namespace {
bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
}  // namespace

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
    struct Num {
        const char* name;
        double min;
        bool whole;
    };
    for (Num n : {Num{"--frames", 0, true}, Num{"--seconds", 0, false}, Num{"--seed", 0, true},
                  Num{"--frame-time", 1e-4, false}}) {
        if (!cli_.has(n.name)) continue;
        double v;
        if (!toNumber(cli_.value(n.name), v) || v < n.min || (n.whole && v != std::floor(v))) {
            std::fprintf(stderr, "%s: %s takes a %s number, not \"%s\"\n", program.c_str(), n.name,
                         n.whole ? "whole" : "non-negative", cli_.value(n.name).c_str());
            return 2;
        }
        const std::string name = n.name;
        if (name == "--frames") config_.frames = static_cast<int64_t>(v);
        if (name == "--seconds") config_.seconds = v;
        if (name == "--seed") config_.seed = static_cast<uint64_t>(v);
        if (name == "--frame-time") config_.frameTime = static_cast<float>(v);
    }
    random().setSeed(config_.seed);
    return -1;
}

int64_t App::headlessFrameBudget() const {
    if (config_.frames >= 0) return config_.frames;
    if (config_.seconds >= 0)
        return static_cast<int64_t>(std::ceil(config_.seconds / config_.frameTime - 1e-4));
    return 1;
}

int App::run() {
    // A window or a screenshot needs presentation even when the game did not set it up.
    if (!presentation_ && (!config_.headless || !config_.screenshot.empty()))
        installPresentation(*this);
    const int code = config_.headless ? runHeadless() : runWindowed();
    if (config_.dumpScene) std::printf("%s", dumpScene(scene_).c_str());
    return code;
}

int App::runHeadless() {
    const int64_t frames = headlessFrameBudget();
    for (int64_t i = 0; i < frames && !quit_; ++i) {
        scene_.frame(config_.frameTime);
        if (afterFrame) afterFrame();
    }
    return writeScreenshot() ? 0 : 1;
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
