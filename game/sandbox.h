#pragma once
/// The sandbox battle: the arena with the player's fighter and one enemy fighter. In a
/// window the player plays it; headless an autopilot flings the player at the enemy.
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/content.h"

/// What the report says of one fighter.
struct FighterRecord {
    std::string side;  // "player" or "enemy"
    float HP = 0;
    int hits = 0;      // hits taken
    int headHits = 0;  // of those, on the head
    bool died = false;
    std::string weapon;  // id of the weapon held at the end ("" for none)
    int skillsFired = 0;
    int pickUps = 0;
    int throws = 0;
    eng::Ref<eng::Object> fighter;
};

/// Keeps the fighters' records up to date, also after a dead fighter's object is gone.
class SandboxReport : public eng::Component {
    ENG_COMPONENT(SandboxReport)
  public:
    std::vector<FighterRecord> fighters;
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

/// Headless play: pushes the player's stick toward the enemy in bursts, fires the skill
/// now and then, throws the weapon away and goes for the nearest one lying in the level,
/// through the same stick and buttons a player uses. A little randomness from the seeded
/// source makes runs differ by seed and repeat by seed.
class Autopilot : public eng::Component {
    ENG_COMPONENT(Autopilot)
  public:
    float burst = 0.45f;      // seconds of pushing
    float rest = 0.55f;       // seconds of letting the body swing
    float skillEvery = 2.5f;  // seconds between skill presses
    float throwEvery = 9.0f;  // seconds between throws
    void update() override;

  private:
    eng::Vec2 target() const;
    float clock_ = 0, skillClock_ = 0, throwClock_ = 0;
    eng::Vec2 aim_;
};

/// How the sandbox is set up (development options of the command line).
struct SandboxOptions {
    bool autopilot = false;  ///< the player is driven by the autopilot
    int enemies = 1;         ///< enemy fighters placed at start, 1 to 50
    std::string weapon;      ///< id of the weapon the player starts with ("": the equipped one)
};

/// Builds the sandbox in the app's scene. Returns "" or what is missing or wrong.
std::string buildSandbox(eng::App& app, const GameContent& content, const SandboxOptions& options);
