#pragma once
// Internal to the physics layer: the bodies and their transforms kept in line. Before a
// step a moved transform teleports its body; after it the bodies' poses are held for their
// transforms and written, parents before children, once anybody reads or changes a
// transform (see Scene::setPoseWriter).
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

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
    /// Holds the poses of the bodies that moved in step `step` (and of a body below a
    /// moved one, so that it keeps its own world pose) for writeHeld(), which the scene
    /// calls once somebody looks. A held pose that a newer one cannot simply replace is
    /// written first. True when any pose was held.
    bool holdPoses(uint64_t step, Scene& scene);
    /// Writes the held poses into the transforms, parents first, as they would have been
    /// written at their step. True when any was written.
    bool writeHeld();

    const std::vector<Rigidbody2D*>& all() const { return bodies_; }

  private:
    void teleport(Rigidbody2D& rb);
    Rigidbody2D* ancestorBody(const Rigidbody2D& rb) const;

    b2World& world_;
    std::vector<Rigidbody2D*> bodies_;  // by depth, so that parents are written first
    std::unordered_map<const Object*, Rigidbody2D*> owners_;
    bool orderDirty_ = false;
};

}  // namespace eng
