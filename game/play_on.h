#pragma once
/// Long play (--play-on, with --survival or --level): a player who never leaves the battle.
/// Once the result popup has shown for a second, it takes the revival on offer, or on the
/// loss popup presses the popup's reload button; from a won level's popup it goes on to the
/// level select and starts the next level there (paging to its tier), or, while the next
/// level's tier is not open (or after the last level), plays the won one again. It plays the
/// next battle the same way. A battle that stands still — its player down for
/// `kStuck` seconds and no popup shown — it restarts as a player would: the pause button,
/// then the pause menu's restart. Each press is a tap at the button's centre through the input path, made
/// only when a finger there would reach the button (shown, interactable, on top), as the
/// script's presses are. It counts the battles, revivals, restarts and kills it played.
#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/scene/reflection.h"

namespace eng {
class Button;
}

class PlayOn : public eng::Component {
    ENG_COMPONENT(PlayOn)
  public:
    static constexpr float kLook = 1.0f;    // seconds a popup shows before the press
    static constexpr float kStuck = 10.0f;  // seconds of a downed player without a popup
    static constexpr float kChoose = 30.0f;  // seconds the level select may take

    int battles = 0;   // battles begun, the first one among them
    int revivals = 0;  // presses on the revival button that clicked it
    int reloads = 0;   // presses on the loss popup's reload that clicked it
    int wins = 0;      // presses on a won level's play-again that clicked it
    int stuck = 0;     // battles restarted from the pause menu, standing still
    int missed = 0;    // presses a finger could not make (the button covered or off screen)
    float kills = 0;   // kills of every battle played
    int bestWave = 0;  // the highest survival wave reached (1: the first)

    void lateUpdate() override;
    nlohmann::ordered_json json() const;

  private:
    /// Taps `button` if a finger at its centre reaches it; false when it cannot. `counted`:
    /// the tally raised when the tap is seen to click.
    bool tap(eng::Button& button, int& counted);
    /// True when a finger at `button`'s centre (`at`, on the screen) would reach it.
    bool reachable(eng::Button& button, eng::Vec2& at);
    /// On the level select after a won level: `pick_`'s button, or its tier's arrow.
    void chooseLevel(float dt);
    /// The result popup's press, once it has shown for `kLook`.
    void answerPopup(float dt);
    /// The pause menu's restart of a battle standing still.
    void restartStuck(float dt);
    eng::Ref<eng::Object> battle_;  // the battle being played
    float battleKills_ = 0;         // its kills as last seen
    float shown_ = 0;               // seconds the popup has shown without a press
    float still_ = 0;               // seconds the player has been down without a popup
    bool paused_ = false;           // the pause button was pressed for a restart
    int pauses_ = 0;                // its presses that clicked
    eng::Ref<eng::Button> pressed_; // the button tapped last frame, to see that it clicked
    int clicksBefore_ = 0;
    int* counted_ = nullptr;
    int pick_ = -1;              // after a win: the level to start from the select (its place)
    float choosing_ = 0;         // seconds on the select
    float sinceTap_ = 0;         // seconds since its last tap
    int picks_ = 0;              // presses on the select that clicked
};

/// Adds the long-play player to the app's scene.
void installPlayOn(eng::App& app);

/// The report's "playOn" block; null when no long-play player runs.
nlohmann::ordered_json playOnReport(const eng::Scene& scene);
