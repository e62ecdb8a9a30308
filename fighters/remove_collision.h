#pragma once
/// On a fighter's root: when it starts, every collider on its object and below stops
/// meeting every other one (and itself), so a rag doll's own limbs never collide.
#include "engine/scene/reflection.h"

class RemoveCollision : public eng::Component {
    ENG_COMPONENT(RemoveCollision)
  public:
    void start() override;
};
