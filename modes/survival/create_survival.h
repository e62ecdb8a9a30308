#pragma once
/// Starts, reloads and revives survival battles, from the menu's root object. A battle is
/// a copy of one of the `wave` templates drawn at random, holding a `LocalForSurvival`,
/// with a copy of `player` at its spawn point. A battle whose controller has no HUD is given
/// `battleUI`.
#include <vector>

#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class BattleUI;
class LocalForSurvival;

class CreateSurvival : public eng::Component {
    ENG_COMPONENT(CreateSurvival)
  public:
    std::vector<eng::Ref<eng::Object>> wave;  // the survival battle templates
    eng::Ref<eng::Object> player;             // the player fighter's template
    eng::Ref<eng::Object> battleParent;       // where battles are created; the root when empty
    eng::Ref<BattleUI> battleUI;              // the battle HUD shared by the battles

    /// A battle 0.75 s from now.
    void ActionWaveSur();
    /// The running battle destroyed and a newly drawn one started at once.
    void ReloadWaveSur();
    /// The revival: the player back at the spawn point, protected, every enemy aiming at
    /// it; kills, coins and the wave carry over.
    void RivivalPlayer();
    /// The revival spent without reviving.
    void RivivalPlayerClone();

    /// A copy of a drawn template with the player in place; null without templates.
    LocalForSurvival* startBattle();
    /// The survival battle now running, or null.
    LocalForSurvival* running() const;

    static void describe(eng::TypeInfo<CreateSurvival>& t);

  private:
    eng::Routine delayedStart();
    void createPlayer(LocalForSurvival& local);
};

/// Marks a place in a survival battle template; it has no behaviour.
class WaveLolcation : public eng::Component {
    ENG_COMPONENT(WaveLolcation)
  public:
    eng::Ref<eng::Object> played;
    static void describe(eng::TypeInfo<WaveLolcation>& t) {
        t.ref("played", &WaveLolcation::played);
    }
};
