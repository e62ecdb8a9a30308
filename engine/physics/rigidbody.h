#pragma once
/// Rigidbody2D: puts its object under physics. The body exists while the component is
/// enabled and its object active in a scene that has a PhysicsWorld; colliders on the
/// object and below it (down to the next body) belong to it, and join the next body up
/// (or the static world) when it goes. Angles are in degrees.
#include <array>
#include <cstdint>

#include <box2d/b2_math.h>

#include "engine/scene/reflection.h"

class b2Body;

namespace eng {

class PhysicsWorld;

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
    /// (or with density 0 only) weighs 1.
    float mass() const;
    /// The simulated pose (world position, angle in degrees).
    Vec2 position() const;
    float rotation() const;
    bool isAwake() const;
    void wakeUp();
    /// True while the body is in a physics world.
    bool simulated() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Rigidbody2D>& t);

  private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class Joint2D;
    /// Logs `what` once for this component; later faults stay quiet.
    void reportOnce(const char* what);
    float angularDamping() const;
    float linearDamping() const;

    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    uint64_t chainSig_ = 0;  // placement stamp of the object and its ancestors
    int depth_ = 0;          // ancestors above the object, to write parents first
    uint32_t id_ = 0;
    bool hasMove_ = false;
    float moveTarget_ = 0;  // radians
    float moveOmega_ = 0;   // the angular velocity the move added for the step
    bool reported_ = false;
    b2Vec2 lastPos_{0, 0};  // the pose last taken from or written to the transform
    float lastAngle_ = 0;
    Rigidbody2D* parentBody_ = nullptr;  // nearest body above the object
    uint64_t writtenAt_ = 0;             // the step that last wrote the transform
};

}  // namespace eng
