#pragma once
/// On a fighter's root in a two-player arena: passes the hits and head hits landed on the
/// fighter to the arena's controller as player 1's or player 2's, and reports its death
/// once. Player 1 (a `PlayerManager`) counts as dead when its fall is final (`trueDeath`),
/// player 2 (an `EnemyManager`) as soon as its hit points are gone.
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
