#pragma once
/// Starts and reloads two-player battles, from the menu's root object: a copy of one of
/// the `wave` arenas drawn at random, holding a `LocalForPVP`, with player 1's and player
/// 2's fighters at its spawn points. An arena whose controller has no HUD is given `PVP`.
#include <vector>

#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class ControllerPvP;
class LocalForPVP;

class CreatePVP : public eng::Component {
    ENG_COMPONENT(CreatePVP)
  public:
    std::vector<eng::Ref<eng::Object>> wave;  // the arena templates
    eng::Ref<eng::Object> Played1, Played2;   // the two fighters' templates
    eng::Ref<ControllerPvP> PVP;
    eng::Ref<eng::Object> battleParent;  // where arenas are created; the root when empty

    /// An arena 0.75 s from now.
    void ActionWavePVP();
    /// The popup hidden, the running arena destroyed and a newly drawn one started at once.
    void ReloadWavePVP();

    /// A copy of a drawn arena with both fighters in place; null without arenas.
    LocalForPVP* startBattle();
    LocalForPVP* running() const;

    static void describe(eng::TypeInfo<CreatePVP>& t);

  private:
    eng::Routine delayedStart();
};
