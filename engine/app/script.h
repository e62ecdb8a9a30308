#pragma once
/// Scripts: a text of one command a line that plays the game's screens as a player
/// would — pressing on-screen buttons with a pointer, holding keys and on-screen sticks,
/// waiting, taking screenshots — and checks what the player would see. The commands
/// (content/scripts/README.md has them with an example):
///
///   press LABEL | press /PATH          click the button labelled LABEL (a text on it or
///                                      below it, not inside a nested button), or at PATH
///   hold key NAME... SECONDS           hold keys (SDL key names) down, then release
///   hold stick BINDING|/PATH X Y SECONDS   drag an on-screen stick to axes (X, Y)
///   wait SECONDS | wait N frames       let the game run
///   screenshot FILE                    write the screen as it is now to a PNG
///   contact-sheet FILE [PICTURE...]    write the pictures named (none named: every
///                                      screenshot this script took so far) a quarter of
///                                      their size, in rows of four, to one PNG
///   expect text TEXT                   a text reads TEXT on the screen
///   expect no text TEXT                no text on the screen reads TEXT
///   expect shown /PATH | expect hidden /PATH    the object is shown (or hidden)
///   expect field /PATH TYPE.FIELD VALUE         a reflected field's value (JSON)
///
/// Words with spaces are written in double quotes ("Claim reward", "Left Shift"), where
/// \" and \\ stand for a quote and a backslash; a line starting with # is a comment.
/// Pressing a button or a stick goes through the same input path as a player's finger,
/// so a press on a button that is hidden, covered, off screen or not interactable fails
/// instead of clicking it. The first failure ends the play with a message naming the
/// script's file and line and what was found instead.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

class Scene;
struct Presentation;

struct ScriptCommand {
    enum class Kind {
        Press,
        HoldKeys,
        HoldStick,
        Wait,
        WaitFrames,
        Screenshot,
        ContactSheet,
        ExpectText,
        ExpectNoText,
        ExpectShown,
        ExpectHidden,
        ExpectField
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;     // the line as written, for messages
    std::string target;   // label, path, binding, text or file
    std::vector<std::string> files;  // contact-sheet: the pictures it shows
    bool byPath = false;  // press, hold stick: `target` is an object path
    std::vector<int32_t> keys;  // SDL key codes
    Vec2 axes;
    double seconds = 0;
    int64_t frames = 0;
    std::string component, field;
    nlohmann::json value;
};

class Script {
  public:
    /// Reads a script; false with `error` as "FILE:LINE: what is wrong" on the first bad
    /// line (or "FILE: cannot be read").
    static bool load(const std::string& file, Script& out, std::string& error);
    static bool parse(std::string_view text, const std::string& file, Script& out,
                      std::string& error);

    const std::string& file() const { return file_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    /// True when a command writes a screenshot (the run then needs real pixels).
    bool takesScreenshots() const;

  private:
    std::string file_;
    std::vector<ScriptCommand> commands_;
};

/// Plays a script on a scene with presentation installed, one step before each frame.
class ScriptPlayer {
  public:
    /// `frameTime`: the fixed frame time of a headless run, whose waits are then counted
    /// in frames exactly as --seconds counts them; 0 in a window, where waits follow the
    /// scene's unscaled clock.
    ScriptPlayer(const Script& script, Scene& scene, Presentation& presentation,
                 float frameTime);
    ~ScriptPlayer();

    enum class Status { RunFrame, Done, Failed };
    /// Plays the commands that need no frame, up to one that does; call before each frame
    /// and run the frame while it says RunFrame.
    Status beforeFrame();
    /// The run stopped (a quit) while the script still wanted frames. Ends the command whose
    /// frames are all played; true (a failure) when lines are left after that.
    bool stoppedEarly();
    /// "FILE:LINE: COMMAND: what was found", after Failed.
    const std::string& failure() const { return failure_; }

  private:
    struct Held;
    bool start(const ScriptCommand& c);  // false with failure_ set
    bool finish(const ScriptCommand& c);
    bool fail(const ScriptCommand& c, const std::string& what);
    bool waitOver() const;
    void waitFor(double seconds);
    bool screenshot(const ScriptCommand& c);
    bool contactSheet(const ScriptCommand& c);

    const Script& script_;
    Scene& scene_;
    Presentation& presentation_;
    float frameTime_;
    size_t next_ = 0;
    const ScriptCommand* running_ = nullptr;  // a command that is taking frames
    int64_t framesLeft_ = 0;                  // fixed frame time: frames still to run
    double until_ = 0;                        // window: the unscaled time to reach
    std::unique_ptr<Held> held_;
    std::vector<std::string> shots_;  // the screenshots written so far, for a contact sheet
    std::string failure_;
};

}  // namespace eng
