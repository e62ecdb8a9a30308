/*
 * Lets the player give a control a new key or pad button. A row's press goes to the panel above
 * it, which notes the row as listening and asks the input system for the next press; the answer
 * arrives later in a callback that reports the outcome and stores a successful change. The rows
 * read the bindings and the listening row every frame, so nobody has to tell them of a change.
 */
#include "modes/menus/platform_controls.h"

#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"

using Outcome = eng::InputSystem::Rebound::Outcome;

eng::InputSystem* ControlsPanel::input() const {
    return scene().system<eng::InputSystem>();
}

eng::Preferences& ControlsPanel::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

void ControlsPanel::say(const std::string& text) {
    if (message) message->text = text;
}

// Searches the rows below the panel for the control's title; without a titled row the control's
// own name is shown instead.
std::string ControlsPanel::titleOf(const std::string& control) const {
    for (const RebindButton* row : object().getComponentsInChildren<RebindButton>(true))
        if (row->control == control && !row->title.empty()) return row->title;
    return control;
}

void ControlsPanel::ShowControls() {
    if (panel) panel->setActive(true);
    say("Press a button, then the new key");
}

// Also ends a capture still waiting for a press, so a key pressed after the panel closes is not
// taken as a binding. Closing twice does no harm, since `listening_` is then already null.
void ControlsPanel::HideControls() {
    if (listening_)
        if (eng::InputSystem* in = input()) in->cancelCapture();
    listening_ = nullptr;
    if (panel) panel->setActive(false);
}

// Covers the panel being switched off without its close button, which would otherwise leave the
// capture waiting.
void ControlsPanel::onDisable() {
    HideControls();
}

void ControlsPanel::Defaults() {
    eng::InputSystem* in = input();
    if (!in) return;
    if (listening_) in->cancelCapture();
    listening_ = nullptr;
    in->restoreShipped();
    // The stored changes go as well as the live ones; otherwise the old choice would remain in the
    // preferences.
    prefs().deleteKey(eng::InputSystem::kControlsKey);
    say("Every control is back to its default key");
}

void ControlsPanel::listen(RebindButton& row) {
    eng::InputSystem* in = input();
    if (!in) return;
    listening_ = &row;
    // A dot in the control's name marks a stick direction, which takes keys only, so the prompt
    // does not offer a pad button.
    const bool stick = row.control.find('.') != std::string::npos;
    say("Press the new " + std::string(stick ? "key" : "key or pad button") + " for " +
        titleOf(row.control) + " (Esc keeps the old one)");
    // The callback can run after the panel is gone. It holds this reference, tested before use, in
    // place of a bare `this`, and takes the control's name from the result so that it does not
    // need the row.
    eng::Ref<ControlsPanel> self = this;
    in->rebindNext(row.control, [self](const eng::InputSystem::Rebound& r) {
        if (!self) return;
        ControlsPanel& p = *self;
        // Cleared for every outcome, so the row stops showing "..." even when nothing was bound.
        p.listening_ = nullptr;
        const std::string title = p.titleOf(r.control);
        switch (r.outcome) {
            case Outcome::Bound:
                // Only this outcome changes the bindings, so only here are they written to the
                // preferences.
                p.prefs().setString(eng::InputSystem::kControlsKey, p.input()->changes());
                p.say(title + ": " + r.pressed);
                break;
            case Outcome::Taken:
                p.say(r.pressed + " is already " + p.titleOf(r.holder) + ": choose another");
                break;
            case Outcome::Cancelled:
                p.say(title + " keeps its key");
                break;
            case Outcome::Unbindable:
                p.say(title + " takes a key; a pad moves it with its stick");
                break;
        }
    });
}

void ControlsPanel::describe(eng::TypeInfo<ControlsPanel>& t) {
    t.ref("panel", &ControlsPanel::panel)
        .ref("message", &ControlsPanel::message)
        .message("ShowControls", &ControlsPanel::ShowControls)
        .message("HideControls", &ControlsPanel::HideControls)
        .message("Defaults", &ControlsPanel::Defaults);
}

void RebindButton::update() {
    const auto* in = scene().system<eng::InputSystem>();
    if (!in) return;
    const auto* panel = object().getComponentInParent<ControlsPanel>();
    const bool waiting = panel && panel->listening() == this;
    if (keyText) {
        const std::string key = in->bindings().keyLabel(control);
        // Three cases in order: "..." while this row waits for a press, "-" when the control has
        // no key, otherwise the key's label.
        keyText->text = waiting ? "..." : key.empty() ? "-" : key;
    }
    if (padText) padText->text = in->bindings().padLabel(control);
}

void RebindButton::Rebind() {
    // A row outside any controls panel ignores the press.
    if (auto* panel = object().getComponentInParent<ControlsPanel>()) panel->listen(*this);
}

void RebindButton::describe(eng::TypeInfo<RebindButton>& t) {
    t.field("control", &RebindButton::control)
        .field("title", &RebindButton::title)
        .ref("keyText", &RebindButton::keyText)
        .ref("padText", &RebindButton::padText)
        .message("Rebind", &RebindButton::Rebind);
}
