#pragma once
/// Follows the fighters of the running survival battle or two-player round for the camera,
/// the autopilots and the run's report. A fighter joins the report and the camera the
/// frame after it appears, once its start has put its costume and hit points on; the dead
/// leave the camera (the report does that). A reload's new battle is picked up the same way.
#include <functional>
#include <vector>

#include "engine/scene/reflection.h"
#include "game/sandbox.h"

class ModeWatch : public eng::Component {
    ENG_COMPONENT(ModeWatch)
  public:
    /// The running battle's root, or null between battles.
    std::function<eng::Object*()> battle;
    eng::Ref<SandboxReport> report;
    eng::Ref<Autopilot> pilot;   // drives player 1 against the enemy side
    eng::Ref<Autopilot> pilot2;  // drives player 2 against player 1 (two-player only)

    void lateUpdate() override;

  private:
    bool known(const eng::Object& o) const;
    void join(eng::Object& o, const char* side);
    std::vector<std::pair<eng::Ref<eng::Object>, const char*>> pending_;
};

/// The watch of a mode, with a report and, when `autopilot`, a pilot per human fighter
/// (`twoPilots`: both players of a two-player round) driving the running battle's sticks.
ModeWatch& watchMode(eng::Scene& scene, std::function<eng::Object*()> battle, bool autopilot,
                     bool twoPilots);
