/*
 * Converts a button's bound calls to and from JSON and runs them on a click, followed by the
 * run-time listeners. A pointer released over the button goes through the same click method as a
 * click made from code.
 */
#include "engine/ui/button.h"

#include <algorithm>

namespace eng {

void FieldCodec<MessageCall>::read(MessageCall& v, const Json& j, LoadContext& c) {
    // The != acts as an exclusive or: giving both "target" and "upwards" fails, and so does giving
    // neither.
    detail::expect(j.is_object() && j.contains("message") &&
                       (j.contains("target") != j.contains("upwards")),
                   c, "an object {\"target\" or \"upwards\", \"message\"[, \"value\"]}");
    if (j.contains("upwards")) {
        c.path.push_back("upwards");
        FieldCodec<bool>::read(v.upwards, j["upwards"], c);
    } else {
        c.path.push_back("target");
        FieldCodec<Ref<Object>>::read(v.target, j["target"], c);
    }
    // Replaces the segment pushed by either branch, so the one pop below balances both.
    c.path.back() = "message";
    FieldCodec<std::string>::read(v.message, j["message"], c);
    c.path.pop_back();
    if (j.contains("value")) {
        c.path.push_back("value");
        v.value = detail::readFloat(j["value"], c);
        v.hasValue = true;
        c.path.pop_back();
    }
}

Json FieldCodec<MessageCall>::write(const MessageCall& v) {
    Json j{{"message", v.message}};
    if (v.upwards) {
        j["upwards"] = true;
    } else {
        j["target"] = FieldCodec<Ref<Object>>::write(v.target);
    }
    if (v.hasValue) j["value"] = v.value;
    return j;
}

// An empty function uses up an id but is not stored, so click has no empty function to call.
int Button::addListener(std::function<void()> listener) {
    const int id = nextId_++;
    if (listener) listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::removeAllListeners() {
    listeners_.clear();
}

bool Button::click() {
    if (!isInteractable()) return false;
    ++clicks_;
    // Work on copies: a call may hide this button, remove or add listeners, or destroy
    // the object; only the listeners present when the click began run, and a listener
    // removed by an earlier one in the same click is skipped.
    const Ref<Button> self(this);
    const std::vector<MessageCall> calls = onClick;
    for (const MessageCall& m : calls) {
        // The receiver is looked up just before each send, so an earlier message can change who
        // answers. A call without a receiver is skipped.
        if (Object* o = m.upwards ? answering(m.message) : m.target.get()) {
            if (m.hasValue)
                o->sendMessage(m.message, m.value);
            else
                o->sendMessage(m.message);
        }
    }
    if (!self) return true;
    // Copied after the messages are sent, so a listener added by one of them runs in this click,
    // while one added by a listener waits for the next.
    const auto listeners = listeners_;
    for (const auto& [id, fn] : listeners) {
        if (!self) break;
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto& l) { return l.first == id; });
        if (stillThere) fn();
    }
    return true;
}

// The button's own object is tried first, then each parent in turn; null means that no live
// component up to the root answers.
Object* Button::answering(std::string_view message) const {
    for (Object* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (c->alive() && c->type().message(message)) return o;
    return nullptr;
}

void Button::pointerUp(const PointerEvent&, bool over) {
    if (over) click();
}

}  // namespace eng
