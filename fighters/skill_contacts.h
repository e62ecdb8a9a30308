#pragma once
/// Two small components of skill objects.
#include "engine/physics/collider.h"
#include "engine/scene/routine.h"

/// Makes its skill object ride on the first weapon of its own side it touches.
class GetParent : public eng::Component {
    ENG_COMPONENT(GetParent)
  public:
    void onTriggerEnter(eng::Collider& other) override;
};

/// Makes a skill's hit area strike once: a tenth of a second after it first touches
/// anything not of its own side, its collider is switched off.
class checkDontDame : public eng::Component {
    ENG_COMPONENT(checkDontDame)
  public:
    void onTriggerEnter(eng::Collider& other) override;

  private:
    eng::Routine switchOff();
};
