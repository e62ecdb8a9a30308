#pragma once
// Internal to the physics layer: the bodies and their transforms kept in line. Before a
// step a moved transform teleports its body; after it the bodies' poses are written back
// to the transforms, parents before children.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/rigidbody.h"

namespace eng {

class BodySync {
  public:
    explicit BodySync(b2World& world) : world_(world) {}

    /// Makes the body of `rb` where its object stands.
    void add(Rigidbody2D& rb);
    /// Destroys the body; its fixtures and joints have left it already.
    void remove(Rigidbody2D& rb);
    /// The nearest body on the object or above it.
    Rigidbody2D* resolve(const Object& o) const;

    /// Teleports the bodies whose transforms moved since they were last taken in and
    /// puts parents first; with `topologyChanged` every body looks for its parent again.
    void takeIn(bool topologyChanged);
    /// Rotation moves ride on the angular velocity for the coming step of `dt` seconds;
    /// endMoves() takes the added velocity off again after it.
    void beginMoves(float dt);
    void endMoves();
    /// Writes the poses of the bodies that moved in step `step` back to their transforms
    /// (and of a body below a written one, so that it keeps its own world pose). True
    /// when any transform was written.
    bool writeBack(uint64_t step);
    /// Takes the written placements in, so that the next takeIn() sees no move.
    void restamp();

    const std::vector<Rigidbody2D*>& all() const { return bodies_; }

  private:
    void teleport(Rigidbody2D& rb);
    Rigidbody2D* ancestorBody(const Rigidbody2D& rb) const;

    b2World& world_;
    std::vector<Rigidbody2D*> bodies_;  // by depth, so that parents are written first
    std::unordered_map<const Object*, Rigidbody2D*> owners_;
    bool orderDirty_ = false;
};

/// The object's placement stamp, taken with its placement up to date (see Transform).
uint32_t takePlacement(const Object& o);

}  // namespace eng
