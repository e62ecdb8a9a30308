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
};

inline constexpr const char* kBindingFile = RAGBRAWL_CONTENT_DIR "/input/bindings.json";

class InputSystem : public SceneSystem {
  public:
    InputSystem(Scene& scene, UISystem& ui, InputBindings bindings);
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

    Scene& scene_;
    UISystem& ui_;
    InputBindings bindings_;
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
