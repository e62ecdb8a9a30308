#pragma once
/// A battle controller as the enemy fighters below it see it: each enemy finds the nearest
/// one among its ancestors when it starts and tells it of every hit and head hit it takes,
/// and of its death, once.
#include "engine/scene/component.h"

class EnemyCounter : public eng::Component {
  public:
    virtual void sumHit() = 0;
    virtual void sumHitHead() = 0;
    virtual void death() = 0;
};
