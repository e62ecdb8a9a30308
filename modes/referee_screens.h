#pragma once
/// Turns the referee's outcome into the battle's screens, every frame while it holds: the
/// revival offer or the final loss while the player is dead (by whether the revival is
/// used up), the victory popup and the cleared-level count while the level is won. The
/// defeat is handled first, as the referee orders them.
#include "engine/scene/reflection.h"

class BattleUI;
class StarController;
class SystemDamage;

class RefereeScreens : public eng::Component {
    ENG_COMPONENT(RefereeScreens)
  public:
    eng::Ref<SystemDamage> system;
    eng::Ref<BattleUI> battleUI;
    eng::Ref<StarController> StarC;

    void update() override;

    static void describe(eng::TypeInfo<RefereeScreens>& t);
};
