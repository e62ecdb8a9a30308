#pragma once
/// Input: mouse and fingers reach the user interface as pointers; keys and game pads work
/// the joysticks and buttons through a binding table. Events are queued as they arrive
/// and handled at the start of the next frame (step 1), so a script that injects events
/// goes through the same path as a player.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ui_system.h"

namespace eng {

/// Which keys and pad controls work each stick and button, by action name.
struct InputBindings {
    struct Stick {
        std::vector<SDL_Keycode> up, down, left, right;
        int pad = -1;  // game pad slot (0 the first pad connected), -1 none
        bool rightStick = false;
    };
    struct Action {
        std::vector<SDL_Keycode> keys;
        int pad = -1;
        std::vector<SDL_GameControllerButton> buttons;
    };
    std::map<std::string, Stick> sticks;
    std::map<std::string, Action> actions;

    /// Reads a binding table; false with `error` naming the file and the entry on a fault.
    static bool load(const std::string& file, InputBindings& out, std::string& error);
    static bool parse(const std::string& text, const std::string& file, InputBindings& out,
                      std::string& error);
    /// The table in the file's format (keys by SDL's names, pad buttons by SDL's strings).
    std::string write() const;

    // A control is one thing a player rebinds: an action ("skill") or one direction of a
    // stick ("move.up").

    /// The keys of a control; nullptr when the table has no such control.
    std::vector<SDL_Keycode>* keys(const std::string& control);
    const std::vector<SDL_Keycode>* keys(const std::string& control) const;
    /// The control that `key` works, "" when none.
    std::string controlOfKey(SDL_Keycode key) const;
    /// Makes `key` the control's one key. Refused (false) when another control has the key
    /// already, with `holder` naming it: two players on one keyboard, or two controls of
    /// one player, never share a key. False with `holder` "" when there is no such control.
    bool bindKey(const std::string& control, SDL_Keycode key, std::string& holder);
    /// Makes `button` the one pad button of the action `control` on the action's pad;
    /// refused as `bindKey` when another action of that pad has the button. False with
    /// `holder` "" when `control` is no action or has no pad.
    bool bindPadButton(const std::string& control, SDL_GameControllerButton button,
                       std::string& holder);

    /// The entries of this table that differ from `base`, in the file's format: what a
    /// player changed, to be laid over the shipped table with `overlay`.
    std::string differencesFrom(const InputBindings& base) const;
    /// Replaces this table's entries by those of `text` (the file's format) that it also
    /// has; entries it lacks are ignored. False, with nothing changed, when `text` is no
    /// binding table.
    bool overlay(const std::string& text, std::string& error);

    /// What the player presses for a stick, an action or a control, as short as a label on
    /// a button can be: the first key's name ("Space", "E"); for a stick its four
    /// directions' ("W A S D", arrows for arrow keys); "" when it has no key.
    std::string keyLabel(const std::string& name) const;
    /// The first pad button of an action, as a label shows it ("A", "LEFTSHOULDER"); ""
    /// when it has none.
    std::string padLabel(const std::string& action) const;
    /// A key's name as a label shows it.
    static std::string keyName(SDL_Keycode key);
    static std::string padButtonName(SDL_GameControllerButton button);
};

inline constexpr const char* kBindingFile = RAGBRAWL_CONTENT_DIR "/input/bindings.json";

class InputSystem : public SceneSystem {
  public:
    InputSystem(UISystem& ui, InputBindings bindings);
    ~InputSystem() override;

    /// Queues an event for the next frame.
    void push(const SDL_Event& e);
    /// Sees every event as it is queued, before the queue (a scripted press with its
    /// action's name, "" for the rest); false drops it. Recording and playing back a
    /// run's input go through it.
    using EventFilter = std::function<bool(const SDL_Event&, const std::string& action)>;
    void setEventFilter(EventFilter f) { filter_ = std::move(f); }
    /// Window pixels to drawable pixels (high-density screens), set by the window.
    void setPointerScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }

    /// Sees every press first (an overlay over the whole screen); true keeps it from the
    /// user interface.
    void setPointerFilter(std::function<bool(Vec2 screen)> f) { pointerFilter_ = std::move(f); }
    /// While this says so, keys and pads work nothing (an overlay has the screen).
    void setDevicesBlocked(std::function<bool()> f) { devicesBlocked_ = std::move(f); }

    void beginFrame() override;

    // Scripted input (the autopilot, tests): the same effect as the real devices.
    /// Presses and releases the action's button in the next frame.
    void press(const std::string& action);
    void pointerDown(int64_t id, Vec2 screen);
    void pointerMove(int64_t id, Vec2 screen);
    void pointerUp(int64_t id, Vec2 screen);

    /// The device the player used last: the pointer (mouse or finger), the keyboard or a
    /// pad. Scripted presses change nothing.
    enum class Device { Pointer, Keyboard, Pad };
    Device lastDevice() const { return lastDevice_; }

    /// The next key or pad button pressed goes to `taken` instead of the game (a settings
    /// screen waiting for the key to bind), and the capture ends. A pad button comes with
    /// its pad's slot; a key with slot -1.
    struct Captured {
        SDL_Keycode key = SDLK_UNKNOWN;
        int padSlot = -1;
        SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    };
    void captureNext(std::function<void(const Captured&)> taken) { capture_ = std::move(taken); }
    void cancelCapture() { capture_ = nullptr; }
    bool capturing() const { return static_cast<bool>(capture_); }

    /// How a rebinding ended: the control got the press (`Bound`), another control has
    /// that key or button (`Taken`, `holder` names it), Escape was pressed (`Cancelled`),
    /// or the control cannot take it (`Unbindable`: a pad button for a stick's direction,
    /// whose pad moves it by its stick and cross, or for an action without a pad; or no
    /// such control). `pressed` is the label of what was pressed. A pad button binds on
    /// the action's own pad, whichever pad pressed it.
    struct Rebound {
        enum class Outcome { Bound, Taken, Cancelled, Unbindable };
        Outcome outcome = Outcome::Cancelled;
        std::string control, holder, pressed;
    };
    /// Binds the next key or pad button to `control` (see InputBindings::bindKey and
    /// bindPadButton), the table in use changing at once, and tells `done`.
    void rebindNext(std::string control, std::function<void(const Rebound&)> done);
    /// The player's changes to the shipped table, as text (see InputBindings::overlay).
    std::string changes() const { return bindings_.differencesFrom(shipped_); }
    /// Back to the table the input started with (the shipped file): a "defaults" button.
    void restoreShipped() { bindings_ = shipped_; }

    /// Replaces the table in use; the keys and buttons held stay held.
    void setBindings(InputBindings b) { bindings_ = std::move(b); }
    /// The player's changes to the shipped table, kept in the preference store as text in
    /// the binding file's format.
    static constexpr const char* kControlsKey = "controls";

    /// What the keys and pads of a stick read now, each axis in [-1, 1].
    Vec2 stick(const std::string& name) const;
    bool held(const std::string& action) const;
    /// The action went down in this frame.
    bool wentDown(const std::string& action) const { return down_.count(action) > 0; }

    const InputBindings& bindings() const { return bindings_; }

  private:
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        float axes[SDL_CONTROLLER_AXIS_MAX] = {};
        bool buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
        bool connected = false;
    };
    void handle(const SDL_Event& e);
    /// A scripted finger's event, of its own type from the start (the filter sees it so).
    void pushFinger(uint32_t type, int64_t id, Vec2 screen);
    Pad* padFor(SDL_JoystickID id, bool create);
    const Pad* padAt(int slot) const;
    void actionDown(const std::string& action);
    /// Hands a key or pad button press to the waiting capture, if any: true when taken.
    bool capture(const SDL_Event& e);

    UISystem& ui_;
    InputBindings bindings_;
    InputBindings shipped_;
    std::function<void(const Captured&)> capture_;
    Device lastDevice_ = Device::Pointer;
    std::vector<SDL_Event> queue_;
    std::vector<std::string> scripted_;  // names of scripted presses, in queue order
    std::set<SDL_Keycode> keys_;
    std::vector<Pad> pads_;
    std::set<std::string> down_;
    bool mouseDown_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    std::function<bool(Vec2)> pointerFilter_;
    std::function<bool()> devicesBlocked_;
    EventFilter filter_;
};

}  // namespace eng
