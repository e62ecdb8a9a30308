#pragma once
/// The sandbox battle: the arena with the player's fighter and the enemy fighters, each
/// enemy steering by itself with a weapon and a costume drawn from the catalogue. In a
/// window the player plays it; headless an autopilot flings the player at the enemies.
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/content.h"

class EnemyManager;
class WeaponPicker;
namespace eng {
class Joystick;
}  // namespace eng
class PlayerManager;
class Pull;

/// What the report says of one fighter.
struct FighterRecord {
    std::string side;   // "player" or "enemy"
    int cotsume = 0;    // id of the costume worn (0 for none)
    float startHP = 0;  // hit points once the fighter has started (its costume applied)
    float HP = 0;
    int hits = 0;        // hits taken
    int headHits = 0;    // of those, on the head
    bool died = false;   // the fighter's death steps ran (its limbs were let go)
    std::string weapon;  // id of the weapon held at the end ("" for none)
    int skillsFired = 0;
    int pickUps = 0;
    int throws = 0;
    eng::Ref<eng::Object> fighter;
    bool started = false;  // `cotsume` and `startHP` are taken
};

/// Keeps the fighters' records up to date, also after a dead fighter's object is gone.
class SandboxReport : public eng::Component {
    ENG_COMPONENT(SandboxReport)
  public:
    std::vector<FighterRecord> fighters;
    /// Starts the record of `fighter` on `side` and puts a tally on it that counts its hits
    /// into that record; the record is returned for the caller's further fields.
    FighterRecord& join(eng::Object& fighter, const char* side);
    void lateUpdate() override;
    /// Each fighter's record, for the run's JSON summary.
    nlohmann::ordered_json json() const;
};

/// On a fighter's root: hears the limbs' hit reports and counts them in the report.
class HitTally : public eng::Component {
    ENG_COMPONENT(HitTally)
  public:
    eng::Ref<SandboxReport> report;
    size_t index = 0;
    void sumHit();
    void sumHitHead();
    static void describe(eng::TypeInfo<HitTally>& t);
};

/// Headless play: pushes the player's stick toward the first enemy in bursts, fires the
/// skill now and then, throws the weapon away and goes for the nearest one lying in the
/// level, through the same stick and buttons a player uses. A little randomness from the
/// seeded source makes runs differ by seed and repeat by seed. The drive, the player and
/// the enemies are given when the sandbox is built; it never searches the scene for them.
class Autopilot : public eng::Component {
    ENG_COMPONENT(Autopilot)
  public:
    float burst = 0.45f;      // seconds of pushing
    float rest = 0.55f;       // seconds of letting the body swing
    float skillEvery = 2.5f;  // seconds between skill presses
    float throwEvery = 9.0f;  // seconds between throws
    eng::Ref<Pull> pull;
    eng::Ref<eng::Joystick> stick;  // the stick it pushes; empty: the drive's first stick
    std::string skillAction = "skill", throwAction = "throw";  // the buttons it presses
    eng::Ref<PlayerManager> player;
    eng::Ref<eng::Object> self;   // the driven fighter when it has no `PlayerManager` (player 2)
    eng::Ref<WeaponPicker> hand;  // the driven fighter's weapon hand
    std::vector<eng::Ref<EnemyManager>> enemies;  // in the order they were placed
    eng::Ref<eng::Object> foe;  // aimed at while no fighter of `enemies` is active
    void update() override;

  private:
    eng::Vec2 target() const;
    float clock_ = 0, skillClock_ = 0, throwClock_ = 0;
    eng::Vec2 aim_;
};

/// How the sandbox is set up (development options of the command line).
struct SandboxOptions {
    bool autopilot = false;  ///< the player is driven by the autopilot
    int enemies = 1;         ///< enemy fighters placed at start, 1 to 50, in rows inside the walls
    std::string weapon;      ///< id of the weapon the player starts with ("": the equipped one)
};

/// Builds the sandbox in the app's scene. Returns "" or what is missing or wrong.
std::string buildSandbox(eng::App& app, const GameContent& content, const SandboxOptions& options);
