#pragma once
/// Joints between the body on the joint's own object and a connected body. A joint is
/// made at the first step at which both bodies exist; a disabled joint constrains
/// nothing. After every step the joint's reaction is checked against its break force and
/// torque: a broken joint leaves physics at once and its component is destroyed.
#include <limits>

#include "engine/physics/physics_key.h"
#include "engine/scene/reflection.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

/// The physics world's side of a joint: the Box2D joint it made and whether it broke.
struct JointLink {
    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    uint32_t id = 0;  // order of first joining
    bool broken = false;
    bool reported = false;  // a fault has been logged for this joint
};

class Joint2D : public Component {
  public:
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* b);
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool e);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float f) { breakForce_ = f; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float t) { breakTorque_ = t; }

    /// The joint's own body: the Rigidbody2D on the same object.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the joint constrains its bodies.
    bool simulated() const { return link_.joint != nullptr; }
    bool broken() const { return link_.broken; }
    /// The force and torque the joint applied in the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;

    /// Builds the Box2D joint between `own` and `connected` (both simulated); null with
    /// `error` set when the joint's own values are bad.
    b2Joint* build(PhysicsKey, b2World& world, Rigidbody2D& own, Rigidbody2D& connected,
                   const char*& error) {
        return create(world, own, connected, error);
    }
    const JointLink& link() const { return link_; }
    JointLink& link(PhysicsKey) { return link_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Joint2D>& t);

  protected:
    /// Builds the Box2D joint between `own` and `connected` (both present). Returns null
    /// with `error` set when the joint's own values are bad.
    virtual b2Joint* create(b2World& world, Rigidbody2D& own, Rigidbody2D& connected,
                            const char*& error) = 0;
    /// Drops the Box2D joint; the next step makes it again (values changed).
    void remake();
    /// The joint now joins another body: frames fixed at the first joint are found anew.
    virtual void connectionChanged() {}
    /// Logs `what` once for this component.
    void reportOnce(const char* what);
    static b2Body* bodyOf(Rigidbody2D& rb);
    b2Joint* joint() const { return link_.joint; }

  private:
    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

    JointLink link_;  // run-time state, never copied
};

/// A pin between the bodies (Box2D revolute joint). The joint angle is the own body's
/// angle minus the connected body's, measured from the angle between them when the joint
/// was first made; the limits apply to it.
class HingeJoint2D : public Joint2D {
    ENG_COMPONENT(HingeJoint2D)
  public:
    /// In the own object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    /// In the connected object's local space. While autoConfigureConnectedAnchor is set
    /// (the default) it is computed, when the joint is first made or its anchor or body
    /// changes, to lie where the anchor is; setting it turns that off.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 a);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    /// Degrees; a lower limit above the upper one is an error and the two are swapped.
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);
    /// Degrees, relative to the initial angle; 0 while the joint is not simulated.
    float jointAngle() const;
    float referenceAngle() const;  // degrees, fixed when the joint is first made

    static void describe(TypeInfo<HingeJoint2D>& t);

  protected:
    b2Joint* create(b2World& world, Rigidbody2D& own, Rigidbody2D& connected,
                    const char*& error) override;
    void connectionChanged() override { hasReference_ = anchorConfigured_ = false; }

  private:
    void applyLimits();
    /// False for limits that are not numbers; swaps reversed ones.
    bool limitsInRadians(float& lower, float& upper);

    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
    bool hasReference_ = false;
    bool anchorConfigured_ = false;  // the automatic connected anchor has been found
    float referenceAngle_ = 0;       // radians
};

/// Keeps the anchors `distance` apart (a rod), or at most that far with maxDistanceOnly
/// (a rope). The connected anchor defaults to the connected object's origin; with
/// autoConfigureDistance the distance is the one found when the joint is first made.
class DistanceJoint2D : public Joint2D {
    ENG_COMPONENT(DistanceJoint2D)
  public:
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 a);
    float distance() const { return distance_; }
    void setDistance(float d);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool m);

    static void describe(TypeInfo<DistanceJoint2D>& t);

  protected:
    b2Joint* create(b2World& world, Rigidbody2D& own, Rigidbody2D& connected,
                    const char*& error) override;
    void connectionChanged() override { configured_ = false; }

  private:
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = false;
    float distance_ = 1;
    bool autoConfigureDistance_ = false;
    bool maxDistanceOnly_ = false;
    bool configured_ = false;  // anchors and distance fixed by the first joint made
};

}  // namespace eng
