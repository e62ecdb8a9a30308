#pragma once
/// The computer enemy's steering, on the enemy fighter's root next to `EnemyManager`.
/// Every physics step it replaces the root body's velocity: for its first second it backs
/// away from its target, then it closes in for ever. While a ray from the enemy to the
/// target meets a layer of `whatToHit` it runs a fixed cycle instead (climb for 1.8 s,
/// along the line for 2.2 s, back the other way for 2 s, again). It fires the held
/// weapon's skill every `timeCD` seconds and may throw the weapon away when the enemy dies.
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

class EnemyArmory;

class AI : public eng::Component {
    ENG_COMPONENT(AI)
  public:
    /// What the enemy goes for; at start, when empty, the first object tagged "player"
    /// (the enemy itself when there is none).
    eng::Ref<eng::Object> target;
    float force = 10;                 // speed factor; units per second = force x step x 10
    float DistanceActiveAi = 5;       // units: nearer than this the enemy moves at half speed
    float delay = 0;                  // not read by any behaviour
    float timeSkill = 2;              // seconds left until the next skill
    float timeCD = 0;                 // seconds between skills; taken from `timeSkill` at start
    float cloneTime = 0;              // seconds the line of sight has been blocked
    eng::Ref<eng::Rigidbody2D> rigi;  // the root body; the own body when empty at start
    eng::Vec2 pos;                    // last offset from the target to the enemy (units)
    eng::Ref<eng::Component> weaponController;  // the held weapon, handled through the armory
    std::vector<int> whatToHit;                 // the layers that block the line of sight
    float timeToMoveTarget = 1;  // seconds left of the opening back-off; counts down for ever

    /// Takes the first weapon among the fighter's descendants as the held one.
    void setWeaponController();
    /// At death: 30 times in 100 the held weapon is thrown away; otherwise it stays.
    void DropWeapon();

    void start() override;
    void fixedUpdate() override;

    static void describe(eng::TypeInfo<AI>& t);

  private:
    /// One movement step; `backOff` picks the direction along the line of sight.
    void steer(bool backOff, float dt);
    uint32_t mask_ = 0;
    EnemyArmory* armory_ = nullptr;  // the scene's, found at start
};
