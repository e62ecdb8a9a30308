#pragma once
/// The settings screen's list of controls, rebound by pressing the new key (or pad
/// button): each row's button waits for the next press for its control, the panel's
/// message says what happened (a key another control has is refused, naming it), the
/// changes are kept in the preference store over the shipped table, and "defaults" puts
/// every control back.
#include <memory>
#include <string>

#include "engine/platform/preferences.h"
#include "engine/scene/reflection.h"

namespace eng {
class InputSystem;
class Text;
}  // namespace eng

class RebindButton;

class ControlsPanel : public eng::Component {
    ENG_COMPONENT(ControlsPanel)
  public:
    eng::Ref<eng::Object> panel;   ///< the list, shown by ShowControls
    eng::Ref<eng::Text> message;   ///< what to press, or what the last press did

    void ShowControls();
    /// Hides the list; a rebinding still waiting is dropped.
    void HideControls();
    /// Every control back to the shipped table; the stored changes are deleted.
    void Defaults();
    void onDisable() override;

    /// Waits for the next press for `row`'s control.
    void listen(RebindButton& row);
    /// The row that waits for a press, if any.
    const RebindButton* listening() const { return listening_.get(); }

    static void describe(eng::TypeInfo<ControlsPanel>& t);

  private:
    void say(const std::string& text);
    /// How the message names a control: its row's title, or its own name.
    std::string titleOf(const std::string& control) const;
    eng::InputSystem* input() const;
    eng::Preferences& prefs();
    std::unique_ptr<eng::Preferences> prefs_;
    eng::Ref<RebindButton> listening_;
};

/// One row's button: shows its control's key (and pad button) and, clicked, waits for the
/// new one.
class RebindButton : public eng::Component {
    ENG_COMPONENT(RebindButton)
  public:
    std::string control;            ///< "move.up", "skill": see eng::InputBindings
    std::string title;              ///< how messages name it: "Player 1 Up"
    eng::Ref<eng::Text> keyText;    ///< the key, or "..." while waiting for it
    eng::Ref<eng::Text> padText;    ///< the pad button, when the control has one

    void update() override;
    /// The button's click: waits for the next press (see ControlsPanel::listen).
    void Rebind();

    static void describe(eng::TypeInfo<RebindButton>& t);
};
