#pragma once
/// A nail strip that pokes out and back at 1 unit per second, along its own axes, between
/// two bounds measured from where it started (world x or y):
///   type 1: vertical, starts down, -0.1 to +2     type 2: horizontal, starts left, -0.1 to +2
///   type 3: horizontal, starts left, -2 to +0.1   type 4: vertical, starts down, -2 to +0.1
/// Any other type stands still. The strip is meant to stand unturned; its picture and
/// colliders may be turned below it.
#include "engine/scene/reflection.h"

class Nails : public eng::Component {
    ENG_COMPONENT(Nails)
  public:
    int typeNail = 0;                 // 1 to 4, the kind of motion
    eng::Vec3 testUp{0, -1, 0};       // current vertical direction
    eng::Vec3 testRight{-1, 0, 0};    // current horizontal direction
    eng::Vec3 pos;                    // the start position

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<Nails>& t);
};
