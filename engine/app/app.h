#pragma once
/// The application: command line, the scene and its loop, in a window or headless.
/// Headless runs use a fixed frame time, so that a seed and a script give the same run
/// to the bit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/command_line.h"
#include "engine/app/monkey.h"
#include "engine/app/replay.h"
#include "engine/app/script.h"
#include "engine/platform/calendar.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace eng {

struct Presentation;

struct AppConfig {
    bool headless = false;
    int64_t frames = -1;  // frames to run (headless default: 1 when neither is given)
    double seconds = -1;  // headless: or this much game time at the fixed frame time
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    bool dumpScene = false;
    std::string screenshot;  // PNG written after the last frame
    std::string dataDir;
    Size size{1280, 720};      // the window's size, or the headless screen's
    std::string script;        // a script of commands that plays the run (see script.h)
    std::string bindingsFile;  // key and pad bindings; the App starts with the shipped table
    std::optional<Date> date;  // the game's calendar date; the system clock's when not set
    double monkey = 0;         // seconds of random input (--monkey); 0 for none
    /// How the run is played as the game sees it: `headless`, except in a replay, whose
    /// run is played as it was recorded (a window's run watched headless stays a window's).
    bool playedHeadless = false;
    std::string record;  // --record: the run's replay is written to this file at the end
    std::string replay;  // --replay: the replay file being played
    /// The headless screen must be able to change its size (a replay whose screen did).
    bool resizableScreen = false;
    /// --frame-figures: headless, the frames after this many are timed; -1 for none.
    int64_t frameFiguresFrom = -1;
};

/// Frames a run of `seconds` makes at a fixed `frameTime` (the last one may end past it).
int64_t framesFor(double seconds, float frameTime);

class App {
  public:
    App();
    virtual ~App();

    /// Declares the game's own options before `parse`.
    CommandLine& commandLine() { return cli_; }
    /// Reads the command line, and the script when one is named. Returns -1 to go on, or
    /// the exit code to stop with (0 after --help, 2 after a usage error: an unknown
    /// option, a value out of range, options that exclude each other, a script that
    /// cannot be read).
    int parse(int argc, const char* const* argv);
    const AppConfig& config() const { return config_; }
    /// The game may adjust what `parse` read (before presentation is installed).
    AppConfig& config() { return config_; }
    const CommandLine& options() const { return cli_; }

    /// Names the content the run plays (any text that changes when the content does) and
    /// marks the moment the run begins: call it once the data folder is chosen and before
    /// the scene is built. A recording takes its starting saves from the data folder here;
    /// a replay is refused here when it was made with other content. Returns -1 to go on,
    /// or the exit code to stop with. A game that never calls it gets the fingerprint of
    /// the content folder (TextResource's root) when the loop starts.
    int setContentFingerprint(const std::string& fingerprint);
    /// As setContentFingerprint, with the fingerprint of the files of `folder`
    /// (folderFingerprint), read only when a replay is played or written: a run that
    /// records nothing never reads the whole folder for it.
    int setContentFolder(const std::filesystem::path& folder);

    Scene& scene() { return scene_; }

    /// Runs the loop until the frame budget or the script is spent, or a quit is asked
    /// for. Returns 0, or 1 when the script failed or the screenshot was not written.
    int run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    /// Called after every frame (the game's autopilot, reports).
    std::function<void()> afterFrame;
    /// What the game calls a screen and a battle, for the random input's summary.
    MonkeyHooks monkeyHooks;

    /// Frames the headless run will make (without a script).
    int64_t headlessFrameBudget() const;

    /// The window, renderer, user interface and input, once installed (see presentation.h).
    Presentation* presentation() { return presentation_.get(); }

  private:
    friend Presentation& installPresentation(App& app);
    int runHeadless();
    int runWindowed();
    /// Writes the --screenshot file when one was asked for; false when that failed.
    bool writeScreenshot();
    /// Something will look at the pixels: a screenshot at the end or in the script.
    bool wantsPixels() const;
    /// Before each frame of a scripted run: false when the script is done or failed.
    bool scriptBeforeFrame();
    /// After the loop: false (with the failure logged) when the script failed or the game
    /// quit before its end.
    bool scriptSucceeded();
    /// Random input before each frame; false once its time is up.
    bool monkeyBeforeFrame();
    void monkeyAfterFrame();
    /// One turn of either loop, after the frame's events are in: the script's and the
    /// random input's turn, the scene's frame of `dt` seconds, `afterFrame`. False (and no
    /// frame made) when the script or the random input is done.
    bool stepFrame(float dt);

    // Replays (see replay.h): every run keeps its replay as it goes (`journal_`); a run
    // started with --replay plays the file's frames instead of its own input.
    /// Reads the --replay file and puts its start options in place of the command line;
    /// -1 to go on, or the exit code.
    int takeReplay(const std::string& program, const CommandLine& declared);
    /// The parts of the config the file decides, and the scratch data folder.
    int applyReplay(const std::string& program);
    /// Before a replayed frame: its screen size and input; false when the file is played.
    bool replayBeforeFrame(float& dt);
    /// Sees every input event as it is queued (the input layer's filter).
    bool onInput(const SDL_Event& e, const std::string& action);
    void journalFrame(float dt);
    bool writeJournal(const std::string& file, std::string& error);
    class Keeper;

    /// The replay's data folder, removed last, once everything that saves at the end
    /// (the window's placement among others) has saved.
    struct Scratch {
        std::string dir;
        ~Scratch();
    } scratch_;
    CommandLine cli_;
    AppConfig config_;
    std::unique_ptr<Script> script_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<Monkey> monkey_;
    ScriptPlayer::Status scriptStatus_ = ScriptPlayer::Status::RunFrame;
    // Declared before the scene so that it outlives the systems that draw through it.
    std::unique_ptr<Presentation> presentation_;
    Scene scene_;
    bool quit_ = false;

    // This run as far as it went: the header in `journal_`, its frames in `frames_` (out
    // of memory, so that a long session costs none).
    Replay journal_;
    ReplayJournal frames_;
    bool begun_ = false;              // setContentFingerprint was called
    std::filesystem::path contentFolder_;  // fingerprinted when a replay is first written
    std::unique_ptr<Replay> replay_;  // the file being played
    size_t replayNext_ = 0;           // its next frame
    bool injecting_ = false;          // the replay's input is being queued
    bool gameTurn_ = false;           // the scene's frame and afterFrame are running
};

/// The object tree with every component's reflected fields, for --dump-scene.
std::string dumpScene(const Scene& scene);

}  // namespace eng
