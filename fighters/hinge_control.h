#pragma once
/// Holds a limb's joint within fixed angle limits: every frame the limits are switched on
/// and set to lower = `newhingeMin` + `controllMin`, upper = `newhingeMax` + `controllMax`,
/// whatever the sticks do and however the limb was hit.
#include "engine/physics/joints.h"

class Pull;

/// What the player and enemy joint holders share.
class HingeLimits : public eng::Component {
  public:
    eng::Ref<eng::HingeJoint2D> hinge;  // the limb's own joint, taken at start
    float controllMin = 0, controllMax = 0;
    float newhingeMin = 0, newhingeMax = 0;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<HingeLimits>& t);
};

class HingeEnemyControl : public HingeLimits {
    ENG_COMPONENT(HingeEnemyControl)
  public:
    static void describe(eng::TypeInfo<HingeEnemyControl>& t) { t.base<HingeLimits>(); }
};

/// The player-side holder; it also keeps the scene's joystick drive at hand.
class HingeControl : public HingeLimits {
    ENG_COMPONENT(HingeControl)
  public:
    eng::Ref<Pull> pull;

    static void describe(eng::TypeInfo<HingeControl>& t);
};
