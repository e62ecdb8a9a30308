#pragma once
/// On a fighter's root in a two-player arena. Player 1 (a `PlayerManager`) is linked to the
/// arena's controller and reports by itself; for player 2 (an `EnemyManager`) this passes
/// the hits and head hits landed on it on as player 2's, and reports its death once, as
/// soon as its hit points are gone.
#include "engine/scene/reflection.h"

class LocalForPVP;

class PvpReport : public eng::Component {
    ENG_COMPONENT(PvpReport)
  public:
    eng::Ref<LocalForPVP> localPVP;  // run time: the controller above; cleared after the death
    int playerNumber = 0;            // run time: 1 or 2, from the fighter found at start

    void start() override;
    void update() override;
    void sumHit();
    void sumHitHead();

    static void describe(eng::TypeInfo<PvpReport>& t);
};
