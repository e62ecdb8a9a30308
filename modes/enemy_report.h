#pragma once
/// On an enemy fighter's root in an adventure battle: passes the limbs' hit and head-hit
/// reports on to the battle controller above, and reports the fighter's death to it once.
#include "engine/scene/reflection.h"

class EnemyManager;
class Local;

class EnemyReport : public eng::Component {
    ENG_COMPONENT(EnemyReport)
  public:
    eng::Ref<Local> local;  // run time: the controller above, found at start
    bool reported = false;  // the death has gone out

    void start() override;
    void update() override;
    void sumHit();
    void sumHitHead();

    static void describe(eng::TypeInfo<EnemyReport>& t);

  private:
    eng::Ref<EnemyManager> enemy_;
};
