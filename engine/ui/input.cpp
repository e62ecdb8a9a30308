/*
 * Reads and edits the table of keys and pad buttons bound to named sticks and actions, and turns
 * SDL events into UI pointer calls, button clicks and joystick axes. Events, real or scripted,
 * pass an optional filter into a queue that is worked through once a frame, so no handler runs at
 * the moment of pushing. While a capture is waiting, the next key or pad press goes to it instead
 * of to the bindings; rebinding is built on that. Held keys and pad state persist between frames
 * and are read on demand, while the set of actions just pressed is emptied at each frame's start.
 */
#include "engine/ui/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

namespace eng {

namespace {

// Used both for the length of a stick's deflection and for deciding whether an axis event counts
// as using the pad.
constexpr float kPadDeadZone = 0.2f;

// Appends to the list and stops at the first bad name, so earlier keys may already be in it on
// failure; parse() then throws the whole attempt away.
bool readKeys(const nlohmann::json& j, const std::string& where, std::vector<SDL_Keycode>& out,
              std::string& error) {
    if (!j.is_array()) {
        error = where + ": expected a list of key names";
        return false;
    }
    for (const auto& k : j) {
        // A value that is not a string becomes SDLK_UNKNOWN, the same result SDL gives for a name
        // it does not know, so one check covers both.
        const SDL_Keycode code =
            k.is_string() ? SDL_GetKeyFromName(k.get<std::string>().c_str()) : SDLK_UNKNOWN;
        if (code == SDLK_UNKNOWN) {
            error = where + ": unknown key " + k.dump();
            return false;
        }
        out.push_back(code);
    }
    return true;
}

// A missing pad entry is no error and leaves the caller's value as it was.
bool readPad(const nlohmann::json& j, const std::string& where, int& pad, std::string& error) {
    if (!j.contains("pad")) return true;
    // The type test comes first because get<int>() throws on a value that is not a number.
    if (!j["pad"].is_number_integer() || j["pad"].get<int>() < 0 || j["pad"].get<int>() > 7) {
        error = where + "/pad: expected a pad slot from 0 to 7";
        return false;
    }
    pad = j["pad"].get<int>();
    return true;
}

}  // namespace

// Everything is gathered in a local set and moved to the output only at the end, so a failed parse
// leaves the output untouched. Errors name the file and the path inside the JSON. Both sections
// are optional.
bool InputBindings::parse(const std::string& text, const std::string& file, InputBindings& out,
                          std::string& error) {
    // With exceptions turned off, bad syntax yields a discarded value, which is not an object and
    // so gets the same message as a wrong top-level type.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    InputBindings b;
    if (j.contains("sticks")) {
        if (!j["sticks"].is_object()) {
            error = file + ": /sticks must be an object";
            return false;
        }
        for (const auto& [name, s] : j["sticks"].items()) {
            const std::string where = file + ": /sticks/" + name;
            if (!s.is_object()) {
                error = where + ": expected an object";
                return false;
            }
            Stick st;
            // A direction that is left out keeps an empty key list.
            for (auto [key, list] : {std::pair{"up", &st.up}, std::pair{"down", &st.down},
                                     std::pair{"left", &st.left}, std::pair{"right", &st.right}})
                if (s.contains(key) && !readKeys(s[key], where + "/" + key, *list, error))
                    return false;
            if (!readPad(s, where, st.pad, error)) return false;
            if (s.contains("padStick")) {
                // Only the two exact words are accepted; leaving padStick out keeps the default
                // side.
                const std::string which =
                    s["padStick"].is_string() ? s["padStick"].get<std::string>() : "";
                if (which != "left" && which != "right") {
                    error = where + "/padStick: expected \"left\" or \"right\"";
                    return false;
                }
                st.rightStick = which == "right";
            }
            b.sticks[name] = std::move(st);
        }
    }
    if (j.contains("buttons")) {
        if (!j["buttons"].is_object()) {
            error = file + ": /buttons must be an object";
            return false;
        }
        for (const auto& [name, a] : j["buttons"].items()) {
            const std::string where = file + ": /buttons/" + name;
            if (!a.is_object()) {
                error = where + ": expected an object";
                return false;
            }
            Action act;
            if (a.contains("keys") && !readKeys(a["keys"], where + "/keys", act.keys, error))
                return false;
            if (!readPad(a, where, act.pad, error)) return false;
            if (a.contains("padButtons")) {
                if (!a["padButtons"].is_array()) {
                    error = where + "/padButtons: expected a list of pad button names";
                    return false;
                }
                for (const auto& p : a["padButtons"]) {
                    const auto btn =
                        p.is_string()
                            ? SDL_GameControllerGetButtonFromString(p.get<std::string>().c_str())
                            : SDL_CONTROLLER_BUTTON_INVALID;
                    // Covers both a value that is not a string and a name SDL does not know.
                    if (btn == SDL_CONTROLLER_BUTTON_INVALID) {
                        error = where + "/padButtons: unknown pad button " + p.dump();
                        return false;
                    }
                    act.buttons.push_back(btn);
                }
            }
            b.actions[name] = std::move(act);
        }
    }
    out = std::move(b);
    return true;
}

bool InputBindings::load(const std::string& file, InputBindings& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file, out, error);
}

namespace {

// Ties each direction's name to its key list, so that writing, looking up and searching stick
// controls agree on names such as "move.up".
constexpr std::pair<const char*, std::vector<SDL_Keycode> InputBindings::Stick::*> kDirections[] = {
    {"up", &InputBindings::Stick::up},
    {"down", &InputBindings::Stick::down},
    {"left", &InputBindings::Stick::left},
    {"right", &InputBindings::Stick::right}};

nlohmann::json keyList(const std::vector<SDL_Keycode>& keys) {
    // Made an array explicitly: a default json value is null, and an empty list written as null
    // would be refused by readKeys().
    nlohmann::json list = nlohmann::json::array();
    for (SDL_Keycode k : keys) list.push_back(SDL_GetKeyName(k));
    return list;
}

nlohmann::json stickJson(const InputBindings::Stick& s) {
    nlohmann::json j = nlohmann::json::object();
    for (auto [name, keys] : kDirections) j[name] = keyList(s.*keys);
    // A negative slot is left out, since readPad() accepts only 0 to 7.
    if (s.pad >= 0) j["pad"] = s.pad;
    j["padStick"] = s.rightStick ? "right" : "left";
    return j;
}

nlohmann::json actionJson(const InputBindings::Action& a) {
    nlohmann::json j = nlohmann::json::object();
    j["keys"] = keyList(a.keys);
    if (a.pad >= 0) j["pad"] = a.pad;
    nlohmann::json buttons = nlohmann::json::array();
    for (auto b : a.buttons) buttons.push_back(SDL_GameControllerGetStringForButton(b));
    j["padButtons"] = buttons;
    return j;
}

// Lists are compared in order, so the same keys in another order count as a change. That matters
// because labels show the first key.
bool sameStick(const InputBindings::Stick& a, const InputBindings::Stick& b) {
    return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right &&
           a.pad == b.pad && a.rightStick == b.rightStick;
}

bool sameAction(const InputBindings::Action& a, const InputBindings::Action& b) {
    return a.keys == b.keys && a.pad == b.pad && a.buttons == b.buttons;
}

}  // namespace

// The output has the layout parse() reads. A section with no entries is absent altogether, which
// parse() accepts.
std::string InputBindings::write() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, s] : sticks) j["sticks"][name] = stickJson(s);
    for (const auto& [name, a] : actions) j["buttons"][name] = actionJson(a);
    return j.dump();
}

// A changed entry is written whole, not just its changed part, because overlay() replaces whole
// entries. Names that exist only in the base are not mentioned, and two equal sets give an empty
// object.
std::string InputBindings::differencesFrom(const InputBindings& base) const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, s] : sticks) {
        auto it = base.sticks.find(name);
        if (it == base.sticks.end() || !sameStick(s, it->second)) j["sticks"][name] = stickJson(s);
    }
    for (const auto& [name, a] : actions) {
        auto it = base.actions.find(name);
        if (it == base.actions.end() || !sameAction(a, it->second))
            j["buttons"][name] = actionJson(a);
    }
    return j.dump();
}

// Only names already present are replaced; stored entries for controls that no longer exist are
// dropped. An entry is replaced entirely, so one stored without "keys" ends with an empty key
// list. Nothing changes when the text does not parse.
bool InputBindings::overlay(const std::string& text, std::string& error) {
    InputBindings changes;
    if (!parse(text, "the stored controls", changes, error)) return false;
    for (auto& [name, s] : changes.sticks)
        if (auto it = sticks.find(name); it != sticks.end()) it->second = std::move(s);
    for (auto& [name, a] : changes.actions)
        if (auto it = actions.find(name); it != actions.end()) it->second = std::move(a);
    return true;
}

// as_const picks the const overload, where a plain call would recurse without end. Casting const
// away again is legal because the object itself is not const here.
std::vector<SDL_Keycode>* InputBindings::keys(const std::string& control) {
    return const_cast<std::vector<SDL_Keycode>*>(std::as_const(*this).keys(control));
}

// Finds a control's own key list, so writing through the pointer changes the binding. Action names
// are tried whole first; otherwise the name must be a stick and a direction.
const std::vector<SDL_Keycode>* InputBindings::keys(const std::string& control) const {
    if (auto it = actions.find(control); it != actions.end()) return &it->second.keys;
    // Split at the last dot, so stick names may contain dots themselves: "p1.move.up" is direction
    // "up" of stick "p1.move".
    const size_t dot = control.rfind('.');
    if (dot == std::string::npos) return nullptr;
    auto it = sticks.find(control.substr(0, dot));
    if (it == sticks.end()) return nullptr;
    for (auto [name, keys] : kDirections)
        if (control.compare(dot + 1, std::string::npos, name) == 0) return &(it->second.*keys);
    return nullptr;
}

// Returns the name in the form keys() accepts, such as "move.left", or an empty string when the
// key is free. Actions are searched before sticks, and the first holder found is the one reported.
std::string InputBindings::controlOfKey(SDL_Keycode key) const {
    auto has = [key](const std::vector<SDL_Keycode>& ks) {
        return std::find(ks.begin(), ks.end(), key) != ks.end();
    };
    for (const auto& [name, a] : actions)
        if (has(a.keys)) return name;
    for (const auto& [name, s] : sticks)
        for (auto [dir, keys] : kDirections)
            if (has(s.*keys)) return name + "." + dir;
    return "";
}

// A false result has two meanings: an empty holder says there is no such control, a filled one
// names the control that already has the key. Success replaces the whole list, so a control on W
// and Up that is bound to Up keeps only Up.
bool InputBindings::bindKey(const std::string& control, SDL_Keycode key, std::string& holder) {
    holder.clear();
    std::vector<SDL_Keycode>* list = keys(control);
    if (!list) return false;
    const std::string other = controlOfKey(key);
    if (!other.empty() && other != control) {
        holder = other;
        return false;
    }
    *list = {key};
    return true;
}

// An action without a pad slot cannot take a button. As in bindKey(), a filled holder tells a
// clash from a control that cannot be bound.
bool InputBindings::bindPadButton(const std::string& control, SDL_GameControllerButton button,
                                  std::string& holder) {
    holder.clear();
    auto it = actions.find(control);
    if (it == actions.end() || it->second.pad < 0) return false;
    // Only actions on the same slot clash; the same button on another player's pad is free to use.
    for (const auto& [name, a] : actions)
        if (name != control && a.pad == it->second.pad &&
            std::find(a.buttons.begin(), a.buttons.end(), button) != a.buttons.end()) {
            holder = name;
            return false;
        }
    it->second.buttons = {button};
    return true;
}

// Arrow keys are shown as arrow characters; other keys go by SDL's own name.
std::string InputBindings::keyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return "\u2191";
        case SDLK_DOWN: return "\u2193";
        case SDLK_LEFT: return "\u2190";
        case SDLK_RIGHT: return "\u2192";
        default: return SDL_GetKeyName(key);
    }
}

// For a stick, joins the first key of each direction and skips directions without one: up on W and
// Up, left on A, down on S and nothing on the right reads "W A S". Any other name is looked up as
// a single control, so "move.up" gives one key.
std::string InputBindings::keyLabel(const std::string& name) const {
    if (auto it = sticks.find(name); it != sticks.end()) {
        std::string label;
        // Read as on a keyboard: up, left, down, right ("W A S D").
        for (const auto* keys : {&it->second.up, &it->second.left, &it->second.down,
                                 &it->second.right}) {
            if (keys->empty()) continue;
            if (!label.empty()) label += ' ';
            label += keyName(keys->front());
        }
        return label;
    }
    const std::vector<SDL_Keycode>* list = keys(name);
    return list && !list->empty() ? keyName(list->front()) : "";
}

std::string InputBindings::padButtonName(SDL_GameControllerButton button) {
    // The short names printed on pads, where SDL's are too long for a label.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LS";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RS";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-PAD \u2191";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-PAD \u2193";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-PAD \u2190";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-PAD \u2192";
        default: break;
    }
    // SDL returns null for a button it has no name for, and a std::string must not be built from
    // null.
    const char* known = SDL_GameControllerGetStringForButton(button);
    std::string name = known ? known : "";
    // toupper() is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Gives the first button only, and nothing when the action has no pad slot or no buttons.
std::string InputBindings::padLabel(const std::string& action) const {
    auto it = actions.find(action);
    if (it == actions.end() || it->second.pad < 0 || it->second.buttons.empty()) return "";
    return padButtonName(it->second.buttons.front());
}

void InputSystem::rebindNext(std::string control, std::function<void(const Rebound&)> done) {
    // The callback keeps this pointer, so the system must still exist when the press arrives.
    captureNext([this, control = std::move(control), done = std::move(done)](const Captured& c) {
        Rebound r;  // cancelled unless a press other than Escape binds or is refused
        r.control = control;
        // Escape always cancels here, so it cannot be bound by this route.
        if (c.key != SDLK_ESCAPE) {
            // A capture carries either a key or a pad button; an unknown key means that it was a
            // button.
            const bool key = c.key != SDLK_UNKNOWN;
            r.pressed = key ? InputBindings::keyName(c.key) : InputBindings::padButtonName(c.button);
            const bool bound = key ? bindings_.bindKey(control, c.key, r.holder)
                                   : bindings_.bindPadButton(control, c.button, r.holder);
            r.outcome = bound              ? Rebound::Outcome::Bound
                        : r.holder.empty() ? Rebound::Outcome::Unbindable
                                           : Rebound::Outcome::Taken;
        }
        if (done) done(r);
    });
}

// The shipped copy is taken from the member because the parameter has already been moved from.
// Members are initialised in declaration order, so bindings_ has to be declared before shipped_.
InputSystem::InputSystem(UISystem& ui, InputBindings bindings)
    : ui_(ui), bindings_(std::move(bindings)), shipped_(bindings_) {}

InputSystem::~InputSystem() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// Device events have no action name, so the filter gets an empty one. A refused event never
// reaches the queue.
void InputSystem::push(const SDL_Event& e) {
    if (!filter_ || filter_(e, "")) queue_.push_back(e);
}

// SDL gives finger positions as fractions of the window, so pixels are divided here and multiplied
// back in handle(): x = 320 on a 1280 wide screen travels as 0.25. A screen without size gives 0
// instead of a division by zero.
void InputSystem::pushFinger(uint32_t type, int64_t id, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    const Size s = ui_.screenSize();
    e.tfinger.x = s.w > 0 ? p.x / s.w : 0;
    e.tfinger.y = s.h > 0 ? p.y / s.h : 0;
    push(e);
}

void InputSystem::pointerDown(int64_t id, Vec2 p) {
    pushFinger(SDL_FINGERDOWN, id, p);
}

void InputSystem::pointerMove(int64_t id, Vec2 p) {
    pushFinger(SDL_FINGERMOTION, id, p);
}

void InputSystem::pointerUp(int64_t id, Vec2 p) {
    pushFinger(SDL_FINGERUP, id, p);
}

// Queues an action as if its control had been pressed, in order with the device events around it.
void InputSystem::press(const std::string& action) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = 0;
    // The name travels beside the event; see beginFrame.
    e.user.data1 = this;
    // The filter runs before either list grows: each marker event in the queue must have exactly
    // one name in scripted_, or later presses would be matched with the wrong names.
    if (filter_ && !filter_(e, action)) return;
    scripted_.push_back(action);
    queue_.push_back(e);
}

// Returns a pointer into pads_, which a later call may invalidate by growing the vector, so it
// should not be kept. A pad's slot is its position there, the number that bindings refer to.
InputSystem::Pad* InputSystem::padFor(SDL_JoystickID id, bool create) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    if (!create) return nullptr;
    // A pad takes the first free slot; pads that come back reuse theirs by id.
    for (Pad& p : pads_)
        if (!p.connected) {
            p = Pad{};
            p.id = id;
            p.connected = true;
            return &p;
        }
    pads_.push_back(Pad{});
    pads_.back().id = id;
    pads_.back().connected = true;
    return &pads_.back();
}

// A slot out of range, including a negative one for "no pad", gives null just as an unplugged pad
// does.
const InputSystem::Pad* InputSystem::padAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(pads_.size()) || !pads_[slot].connected)
        return nullptr;
    return &pads_[slot];
}

void InputSystem::actionDown(const std::string& action) {
    // Scripted presses come through here too, so blocking stops them as well as real ones.
    if (devicesBlocked_ && devicesBlocked_()) return;
    down_.insert(action);
    // A click may show, hide or create controls: work from the ones there now.
    std::vector<Ref<Button>> bound;
    for (Selectable* s : ui_.controls())
        if (s->binding == action)
            if (auto* b = componentAs<Button>(s)) bound.emplace_back(b);
    // Each reference is tested right before its click, as an earlier click may have removed that
    // button.
    for (const Ref<Button>& b : bound)
        if (b) b->click();
}

// Returns true when the event was used up. The press then skips handle()'s bindings and held
// state, so the key being bound neither fires an action nor counts as held. Releases, auto-repeats
// and pointer events are not taken and go on as usual.
bool InputSystem::capture(const SDL_Event& e) {
    if (!capture_) return false;
    Captured c;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        c.key = e.key.keysym.sym;
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        // A pad not seen before is given a slot here, so its first press can already be captured.
        const Pad* p = padFor(e.cbutton.which, true);
        c.padSlot = static_cast<int>(p - pads_.data());
        c.button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
    } else {
        return false;
    }
    // The capture ends before it is heard, so that the listener may start the next one.
    auto taken = std::move(capture_);
    // A moved-from std::function may still hold something, so it is emptied explicitly. This must
    // come before the call, or it would wipe out a capture the listener has just started.
    capture_ = nullptr;
    taken(c);
    return true;
}

void InputSystem::handle(const SDL_Event& e) {
    const Size screen = ui_.screenSize();
    // The last used device is noted before the capture check, so a captured press counts too.
    switch (e.type) {
        case SDL_KEYDOWN:
            lastDevice_ = Device::Keyboard;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            lastDevice_ = Device::Pad;
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Small drift must not switch the device: a raw value of 6554 out of 32767 is the
            // first to reach 0.2.
            if (std::abs(e.caxis.value / 32767.0f) >= kPadDeadZone) lastDevice_ = Device::Pad;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            lastDevice_ = Device::Pointer;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) lastDevice_ = Device::Pointer;
            break;
        default:
            break;
    }
    if (capture(e)) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends made-up mouse events for touches, marked with this id. They are
            // skipped because the finger events already report the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                const Vec2 at{e.button.x * scaleX_, e.button.y * scaleY_};
                // A press the filter takes leaves mouseDown_ false, so the drag that follows is
                // not passed on.
                if (pointerFilter_ && pointerFilter_(at)) break;
                mouseDown_ = true;
                ui_.pointerDown(-1, at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            ui_.pointerMove(-1, {e.motion.x * scaleX_, e.motion.y * scaleY_});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            ui_.pointerUp(-1, {e.button.x * scaleX_, e.button.y * scaleY_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are kept apart from the mouse's -1.
            const int64_t id = e.tfinger.fingerId < 0 ? e.tfinger.fingerId - 1 : e.tfinger.fingerId;
            const Vec2 p{e.tfinger.x * screen.w, e.tfinger.y * screen.h};
            if (e.type == SDL_FINGERDOWN && pointerFilter_ && pointerFilter_(p)) break;
            if (e.type == SDL_FINGERDOWN) ui_.pointerDown(id, p);
            if (e.type == SDL_FINGERMOTION) ui_.pointerMove(id, p);
            if (e.type == SDL_FINGERUP) ui_.pointerUp(id, p);
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is ignored, so holding a key triggers its actions once.
            if (e.key.repeat) break;
            keys_.insert(e.key.keysym.sym);
            for (const auto& [name, a] : bindings_.actions)
                for (SDL_Keycode k : a.keys)
                    if (k == e.key.keysym.sym) actionDown(name);
            break;
        case SDL_KEYUP:
            keys_.erase(e.key.keysym.sym);
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event SDL's "which" is a device index, while later pad events carry an
            // instance id, so the opened controller is asked for its id. Without the controller
            // subsystem, or when opening fails, the event's number serves as the id and the slot
            // works without a handle.
            SDL_GameController* gc = SDL_WasInit(SDL_INIT_GAMECONTROLLER)
                                         ? SDL_GameControllerOpen(e.cdevice.which)
                                         : nullptr;
            const SDL_JoystickID id =
                gc ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)) : e.cdevice.which;
            if (Pad* p = padFor(id, true)) p->controller = gc;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* p = padFor(e.cdevice.which, false)) {
                // Closed before the reset below, which forgets the handle. The reset also lets go
                // of buttons and axes that were held when the pad went away.
                if (p->controller) SDL_GameControllerClose(p->controller);
                const SDL_JoystickID id = p->id;
                *p = Pad{};
                p->id = id;  // the slot is kept for the pad's return
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The index is checked before it is used on the array. The raw range reaches -32768,
            // which divided by 32767 falls just under -1, hence the lower limit.
            if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
                if (Pad* p = padFor(e.caxis.which, true))
                    p->axes[e.caxis.axis] = std::max(-1.0f, e.caxis.value / 32767.0f);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
                if (Pad* p = padFor(e.cbutton.which, true)) {
                    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                    const bool was = p->buttons[e.cbutton.button];
                    p->buttons[e.cbutton.button] = down;
                    // Actions fire only as the button goes from up to down, so a repeated down
                    // event does nothing.
                    if (!down || was) break;
                    const int slot = static_cast<int>(p - pads_.data());
                    for (const auto& [name, a] : bindings_.actions)
                        if (a.pad == slot)
                            for (auto b : a.buttons)
                                if (b == e.cbutton.button) actionDown(name);
                }
            break;
        default:
            break;
    }
}

// Call once a frame, before actions are queried. Layout is refreshed first so that pointer events
// hit controls where they now stand, and joysticks are fed last so that they see this frame's
// keys.
void InputSystem::beginFrame() {
    down_.clear();
    ui_.refreshLayout();
    std::vector<SDL_Event> events;
    // Both lists are swapped out together, so anything pushed by a handler during the loop waits
    // for the next frame and names stay in step with their markers.
    events.swap(queue_);
    std::vector<std::string> scripted;
    scripted.swap(scripted_);
    size_t next = 0;
    for (const SDL_Event& e : events) {
        // Only user events carrying this object's address are scripted presses; others go to
        // handle(), which ignores them.
        if (e.type == SDL_USEREVENT && e.user.data1 == this && next < scripted.size())
            actionDown(scripted[next++]);
        else
            handle(e);
    }
    // Asked again after the events, since they may have changed the answer. Blocked joysticks are
    // given zero rather than skipped, or they would keep their last deflection.
    const bool blocked = devicesBlocked_ && devicesBlocked_();
    for (Selectable* s : ui_.controls())
        if (auto* j = componentAs<Joystick>(s)) {
            if (!j->binding.empty()) j->setDeviceAxes(blocked ? Vec2{} : stick(j->binding));
            j->updateHandle();
        }
}

// Keys win over the pad, and on the pad the d-pad wins over the stick. An unknown name reads as
// centred.
Vec2 InputSystem::stick(const std::string& name) const {
    auto it = bindings_.sticks.find(name);
    if (it == bindings_.sticks.end()) return {};
    const InputBindings::Stick& s = it->second;
    auto any = [&](const std::vector<SDL_Keycode>& ks) {
        for (SDL_Keycode k : ks)
            if (keys_.count(k)) return 1.0f;
        return 0.0f;
    };
    // Opposite keys cancel out and then let the pad speak. Right and up together give {1, 1},
    // which is not scaled down to length 1.
    Vec2 v{any(s.right) - any(s.left), any(s.up) - any(s.down)};
    if (v != Vec2{}) return v;
    if (const Pad* p = padAt(s.pad)) {
        const int ax = s.rightStick ? SDL_CONTROLLER_AXIS_RIGHTX : SDL_CONTROLLER_AXIS_LEFTX;
        const int ay = s.rightStick ? SDL_CONTROLLER_AXIS_RIGHTY : SDL_CONTROLLER_AXIS_LEFTY;
        v = {p->axes[ax], -p->axes[ay]};  // pads report down as positive
        // The dead zone is round, not per axis: {0.15, 0.15} has length 0.21 and passes, {0.1,
        // 0.1} has 0.14 and reads as centred.
        if (v.length() < kPadDeadZone) v = {};
        const auto b = [&](SDL_GameControllerButton btn) { return p->buttons[btn] ? 1.0f : 0.0f; };
        const Vec2 dpad{b(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - b(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                        b(SDL_CONTROLLER_BUTTON_DPAD_UP) - b(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
        if (dpad != Vec2{}) v = dpad;
    }
    return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

// Reads the current key and pad state, so a scripted press, which is only recorded in down_, does
// not show here. Any one bound key or button is enough.
bool InputSystem::held(const std::string& action) const {
    auto it = bindings_.actions.find(action);
    if (it == bindings_.actions.end()) return false;
    for (SDL_Keycode k : it->second.keys)
        if (keys_.count(k)) return true;
    if (const Pad* p = padAt(it->second.pad))
        for (auto b : it->second.buttons)
            if (p->buttons[b]) return true;
    return false;
}

}  // namespace eng
