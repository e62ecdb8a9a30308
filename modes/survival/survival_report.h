#pragma once
/// On an enemy fighter's root in a survival battle: passes the limbs' hit and head-hit
/// reports on to the survival controller above, and reports the fighter's death once.
#include "engine/scene/reflection.h"

class EnemyManager;
class LocalForSurvival;

class SurvivalReport : public eng::Component {
    ENG_COMPONENT(SurvivalReport)
  public:
    eng::Ref<LocalForSurvival> localSur;  // run time: the controller above, found at start
    bool reported = false;                // the death has gone out

    void start() override;
    void update() override;
    void sumHit();
    void sumHitHead();

    static void describe(eng::TypeInfo<SurvivalReport>& t);

  private:
    eng::Ref<EnemyManager> enemy_;
};
