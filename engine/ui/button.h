#pragma once
/// A push button. A click (press and release over it, its key binding, or `click()`) runs
/// the calls bound in its template, then the listeners added at run time, in the order
/// they were added. Listeners may be removed and added at any time, even from a listener.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace eng {

/// A call bound in a template: send `message` (with `value` when `hasValue`) to `target`,
/// or, when `upwards`, to the nearest of the button's object and its ancestors that has a
/// component answering it (a screen's button reaching the menu that holds the screen,
/// wherever the screen is placed).
struct MessageCall {
    Ref<Object> target;
    std::string message;
    bool hasValue = false;
    float value = 0;
    bool upwards = false;
};

template <>
struct FieldCodec<MessageCall> {
    static void read(MessageCall& v, const Json& j, LoadContext& c);
    static Json write(const MessageCall& v);
    static void copy(MessageCall& dst, const MessageCall& src, CopyContext& ctx) {
        dst.message = src.message;
        dst.hasValue = src.hasValue;
        dst.value = src.value;
        dst.upwards = src.upwards;
        FieldCodec<Ref<Object>>::copy(dst.target, src.target, ctx);
    }
};

class Button : public Selectable {
    ENG_COMPONENT(Button)
  public:
    std::vector<MessageCall> onClick;

    /// Returns an id for `removeListener`.
    int addListener(std::function<void()> listener);
    void removeListener(int id);
    /// Removes the run-time listeners (the template's calls stay).
    void removeAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Clicks the button if it is interactable; true when it was.
    bool click();
    int clicks() const { return clicks_; }

    void pointerUp(const PointerEvent&, bool over) override;

    static void describe(TypeInfo<Button>& t) {
        describeSelectable(t);
        t.field("onClick", &Button::onClick);
    }

  private:
    /// The nearest of this object and its ancestors with a component answering `message`.
    Object* answering(std::string_view message) const;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    int clicks_ = 0;
};

}  // namespace eng
