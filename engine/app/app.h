#pragma once
/// The application: command line, the scene and its loop, in a window or headless.
/// Headless runs use a fixed frame time, so that a seed and a script give the same run
/// to the bit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/command_line.h"
#include "engine/scene/scene.h"

namespace eng {

struct Presentation;

struct AppConfig {
    bool headless = false;
    int64_t frames = -1;  // headless: frames to run (default 1 when neither is given)
    double seconds = -1;  // or this much game time at the fixed frame time
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    bool dumpScene = false;
    std::string screenshot;  // PNG written after the last frame
    std::string dataDir;
};

class App {
  public:
    App();
    virtual ~App();

    /// Declares the game's own options before `parse`.
    CommandLine& commandLine() { return cli_; }
    /// Reads the command line. Returns -1 to go on, or the exit code to stop with
    /// (0 after --help, 2 after a usage error).
    int parse(int argc, const char* const* argv);
    const AppConfig& config() const { return config_; }
    const CommandLine& options() const { return cli_; }

    Scene& scene() { return scene_; }

    /// Runs the loop until the frame budget is spent or a quit is asked for.
    int run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    /// Called after every frame (the game's autopilot, reports).
    std::function<void()> afterFrame;

    /// Frames the headless run will make.
    int64_t headlessFrameBudget() const;

    /// The window, renderer, user interface and input, once installed (see presentation.h).
    Presentation* presentation() { return presentation_.get(); }

  private:
    friend Presentation& installPresentation(App& app);
    int runHeadless();
    int runWindowed();
    /// Writes the --screenshot file when one was asked for; false when that failed.
    bool writeScreenshot();

    CommandLine cli_;
    AppConfig config_;
    // Declared before the scene so that it outlives the systems that draw through it.
    std::unique_ptr<Presentation> presentation_;
    Scene scene_;
    bool quit_ = false;
};

/// The object tree with every component's reflected fields, for --dump-scene.
std::string dumpScene(const Scene& scene);

}  // namespace eng
