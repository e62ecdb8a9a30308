#pragma once
// Internal to the physics layer: the fixtures of the colliders and the joints, made,
// rebuilt and removed as the components and the bodies they belong to change.
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/body_sync.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"

namespace eng {

class ShapeBuilder {
  public:
    ShapeBuilder(b2World& world, const BodySync& bodies);

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);
    /// The joints and fixtures on the body of `rb` leave it before it goes; its colliders
    /// look for a body again at the next refresh.
    void bodyGoing(Rigidbody2D& rb);

    /// Brings the fixtures up to date with their colliders' values and placements; with
    /// `topologyChanged` every collider looks for its body again.
    void refresh(bool topologyChanged);
    /// Only the colliders waiting to join `rb` (new, changed or moved since).
    void refreshFor(const Rigidbody2D& rb);
    /// Makes the joints whose bodies exist now.
    void makeJoints();
    /// Takes the placements held back after the step as they stand, so that the next
    /// refresh sees no move.
    void stampHeld();
    /// Takes the placements in up to date once the held poses are written (which alone
    /// moved them), so that a later change above a collider moves its stamp.
    void settle();
    /// Drops the Box2D joint (broken or going).
    void releaseJoint(Joint2D& j);

    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Joint2D*>& joints() const { return joints_; }
    b2Body& ground() const { return *ground_; }

    /// Box2D only updates contacts of awake bodies: a shape that appears or changes wakes
    /// the bodies it may now touch, so that their contacts begin in the next step.
    static void wakeAround(b2World& world, b2Fixture* f);

  private:
    void refreshCollider(Collider& c);
    void destroyFixture(Collider& c);
    void tryCreate(Joint2D& j);

    b2World& world_;
    const BodySync& bodies_;
    b2Body* ground_;  // carries every collider without a body above it
    std::vector<Collider*> colliders_;
    std::vector<Joint2D*> joints_;
};

}  // namespace eng
