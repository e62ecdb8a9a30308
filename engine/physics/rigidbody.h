#pragma once
/// Rigidbody2D: puts its object under physics. The body exists while the component is
/// enabled and its object active in a scene that has a PhysicsWorld; colliders on the
/// object and below it (down to the next body) belong to it, and join the next body up
/// (or the static world) when it goes. Angles are in degrees.
#include <array>
#include <cstdint>

#include <box2d/b2_math.h>

#include "engine/physics/physics_key.h"
#include "engine/scene/reflection.h"

class b2Body;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

/// The physics world's side of a body: what it made and what it keeps to bring the body
/// and the transform in line. Only the world writes it, except the move the component
/// asks for.
struct BodyLink {
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    uint32_t id = 0;       // order of first joining, for stable orders
    uint32_t stamp = 0;    // the object's placement stamp when last taken in
    int depth = 0;         // ancestors above the object, to write parents first
    b2Vec2 lastPos{0, 0};  // the pose last taken from or written to the transform
    float lastAngle = 0;
    Rigidbody2D* parentBody = nullptr;  // nearest body above the object
    uint64_t writtenAt = 0;             // the step that last wrote the transform
    b2Rot lastRot;                      // of lastAngle, as Box2D turned the body
    bool held = false;                  // the pose of writtenAt waits to be written
    bool zOnly = false;                 // its last write solved for a turn about z alone
    bool hasMove = false;               // a rotation move is asked for the next step
    float moveTarget = 0;               // radians
    float moveOmega = 0;                // the angular velocity the move added for the step
};

enum class BodyType { Dynamic, Kinematic, Static };
template <>
struct EnumNames<BodyType> {
    static constexpr std::array names{"dynamic", "kinematic", "static"};
};

enum class ForceMode2D { Force, Impulse };
template <>
struct EnumNames<ForceMode2D> {
    static constexpr std::array names{"force", "impulse"};
};

class Rigidbody2D : public Component {
    ENG_COMPONENT(Rigidbody2D)
  public:
    BodyType bodyType() const { return bodyType_; }
    /// Takes effect at once; a body made static stops dead and keeps its joints.
    void setBodyType(BodyType t);

    /// World units per second. Setting replaces the velocity.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// A force acts during the next step; an impulse changes the velocity at once.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body to `degrees` during the next step, through its velocity, so that
    /// joints and contacts take part; the last call before the step wins.
    void moveRotation(float degrees);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    /// Damping of the linear and angular velocity, per second (0 and 0.05 by default).
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);
    /// From the density and area of the attached colliders; a dynamic body without any
    /// (or with density 0 only) weighs 1. Colliders of this body added or changed since
    /// the last step are taken in first; nothing else of the world is brought up to date.
    float mass() const;
    /// The simulated pose (world position, angle in degrees).
    Vec2 position() const;
    float rotation() const;
    bool isAwake() const;
    void wakeUp();
    /// True while the body is in a physics world.
    bool simulated() const { return link_.body != nullptr; }
    /// The drags as the simulation takes them: a drag that is not a positive number is 0.
    float angularDamping() const;
    float linearDamping() const;
    /// Logs `what` once for this component; later faults stay quiet.
    void reportOnce(const char* what);

    const BodyLink& link() const { return link_; }
    BodyLink& link(PhysicsKey) { return link_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Rigidbody2D>& t);

  private:
    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;

    // Run-time state, never copied.
    bool reported_ = false;
    BodyLink link_;
};

}  // namespace eng
