#pragma once
/// An axe on a chain, kept swinging by pushes to the right: a strong one when it starts,
/// then a light one every `timeToChange` seconds, held back while the axe is at world
/// x 0 or left of it and given at the first frame it is right of 0.
#include "engine/scene/reflection.h"

namespace eng {
class Rigidbody2D;
}

class ChainAx : public eng::Component {
    ENG_COMPONENT(ChainAx)
  public:
    float force = 0;         // push strength
    float timeToChange = 0;  // seconds between pushes
    float timeClone = 0;     // seconds since the last push
    eng::Ref<eng::Rigidbody2D> rigi;  // the swinging part
    eng::Vec2 test;          // the push direction

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<ChainAx>& t);

  private:
    void push(float scale, float dt);
};
