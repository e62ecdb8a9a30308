#pragma once
/// Random input (--monkey SECONDS): a tireless player who presses and drags at random on
/// the controls a player can reach now (shown, interactable, on the screen and on top),
/// holds random keys of the binding table — stick directions among them — and now and then
/// changes the screen's size. Its choices come from its own generator seeded with --seed,
/// so a seed repeats its run. It goes through the same input path as a player's finger.
///
/// At the end it gives a one-line summary: the screens visited, the buttons pressed, the
/// battles started and finished and the error lines logged. What a screen and a battle
/// are is the game's to say through `MonkeyHooks`.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace eng {

struct Presentation;
class Button;
class Selectable;

struct MonkeyHooks {
    /// The names of the screens shown now. Without it: the shown objects right under each
    /// shown top-level canvas.
    std::function<std::vector<std::string>(const Scene&)> screens;
    /// The battle running now, or nullptr; a battle is told from the next by its object.
    std::function<Object*(Scene&)> battle;
    /// Whether that battle has come to its end (won, lost, decided).
    std::function<bool(const Object& battle)> battleOver;
};

/// The shown objects right under each shown top-level canvas, by name: the screens when the
/// game says nothing else.
std::vector<std::string> canvasScreens(const Scene& scene);

/// The screen sizes the monkey switches between: the shapes players' screens have.
inline constexpr Size kMonkeySizes[] = {{1280, 720}, {1600, 720}, {1024, 768}, {2560, 1080},
                                        {800, 600},  {1920, 1080}, {2400, 1080}, {640, 360}};

class Monkey {
  public:
    /// `resize` changes the screen's size and says whether it could.
    Monkey(Scene& scene, Presentation& presentation, uint64_t seed, MonkeyHooks hooks,
           std::function<bool(Size)> resize);
    ~Monkey();

    /// Plays its input for the coming frame.
    void beforeFrame();
    /// Takes note of what the frame showed and logged.
    void afterFrame();
    /// Lets go of every key and pointer it holds (the run is over).
    void release();

    struct Tally {
        std::set<std::string> screens;
        int64_t buttonsPressed = 0;  // taps that clicked a button
        int64_t taps = 0, drags = 0, keyHolds = 0, resizes = 0;
        int64_t battlesStarted = 0, battlesFinished = 0;
        int64_t errorLines = 0;
        std::vector<std::string> firstErrors;  // the first few, as logged
    };
    const Tally& tally() const { return tally_; }
    /// {"monkey": {...}}: the tally with the seed and the frames played.
    nlohmann::ordered_json summary() const;

  private:
    struct Pointer;
    void startPointer();
    void startKeys();
    void resizeNow();
    /// The controls a press would reach now, with a point on each that reaches it.
    std::vector<std::pair<Selectable*, Vec2>> reachable() const;
    int frames(int lo, int hi);  // a whole number of frames in [lo, hi]
    float unit();                // in [0, 1)

    Scene& scene_;
    Presentation& presentation_;
    uint64_t seed_;
    MonkeyHooks hooks_;
    std::function<bool(Size)> resize_;
    std::mt19937_64 random_;
    log::LogCapture log_{/*echo=*/true};

    std::unique_ptr<Pointer> pointer_;  // the finger pressing or dragging now
    int pointerRest_ = 0;               // frames until the next press
    std::vector<int32_t> keys_;         // keys held down now
    int keysLeft_ = 0;                  // frames they stay down
    int keysRest_ = 0;                  // frames until the next hold
    int resizeRest_ = 0;                // frames until the next change of size
    std::vector<int32_t> bindingKeys_;  // every key of the binding table, and a few more

    Ref<Object> battle_;
    bool battleCounted_ = false;  // the running battle's end is counted
    int64_t frames_ = 0;
    Tally tally_;
};

}  // namespace eng
