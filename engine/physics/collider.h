#pragma once
/// Colliders: shapes that take part in contacts and ray casts. A collider belongs to the
/// body of the nearest Rigidbody2D on its object or an ancestor, or to the static world
/// when there is none, and follows its object's world placement and scale. A trigger
/// reports overlaps and pushes nothing. Changes made at run time apply from the next step.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_key.h"
#include "engine/scene/reflection.h"

class b2Fixture;
class b2Body;

namespace eng {

class Collider;
class PhysicsWorld;
class Rigidbody2D;
struct ShapeBuild;

/// The physics world's side of a collider: its fixture, the body it lives on and what the
/// world keeps to tell when the shape must be built again. The component only marks it
/// dirty (or to be made anew) when its own values change.
struct ColliderLink {
    PhysicsWorld* world = nullptr;
    b2Fixture* fixture = nullptr;
    b2Body* body = nullptr;           // the b2 body the fixture lives on
    Rigidbody2D* attached = nullptr;  // its component (null: the static world)
    std::vector<Collider*> ignored;   // colliders this one never meets
    uint32_t stamp = 0;               // the object's placement stamp when last built
    uint32_t id = 0;                  // order of first joining, for stable orders
    bool dirty = true;                // shape values or attachment need a look
    bool recreate = false;            // the fixture must be made anew (trigger flag)
    // Whether a component on the collider's object or its body's object has a stay
    // callback of its own, as the scene's structure stood at version `staysAt` with the
    // body `staysBody` (any added or destroyed component moves the version).
    uint64_t staysAt = ~uint64_t{0};
    const Rigidbody2D* staysBody = nullptr;
    bool hearsCollisionStay = false, hearsTriggerStay = false;
};

class Collider : public Component {
  public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t);
    float density() const { return density_; }
    void setDensity(float d);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    /// The body this collider belongs to; null when it is static (or not in physics).
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider has a shape in a physics world.
    bool simulated() const { return link_.fixture != nullptr; }

    /// The shape in the frame of `build`; false (with `error` set for bad values) when
    /// there is none to simulate.
    bool build(PhysicsKey, ShapeBuild& build, const char*& error) const {
        return buildShape(build, error);
    }
    /// Logs `what` once for this component, as the reason it is inert.
    void reportOnce(const char* what);

    const ColliderLink& link() const { return link_; }
    ColliderLink& link(PhysicsKey) { return link_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeInfo<Collider>& t);

  protected:
    /// Call after a change of the shape's own values.
    void shapeChanged();
    /// The shape in the frame of `build`, from the object's world placement. Returns
    /// false for bad values (with `error` set) or for a shape too small to simulate.
    virtual bool buildShape(ShapeBuild& build, const char*& error) const = 0;
    /// Offset, density, friction and bounciness are usable numbers.
    bool commonValuesValid(const char*& error) const;

  private:
    Vec2 offset_;
    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    // Run-time state, never copied.
    bool reported_ = false;
    ColliderLink link_;
};

class BoxCollider2D : public Collider {
    ENG_COMPONENT(BoxCollider2D)
  public:
    /// Full width and height in the object's local units.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    static void describe(TypeInfo<BoxCollider2D>& t);

  protected:
    bool buildShape(ShapeBuild& build, const char*& error) const override;

  private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider {
    ENG_COMPONENT(CircleCollider2D)
  public:
    /// In local units; the world radius uses the larger of the object's plane scales.
    float radius() const { return radius_; }
    void setRadius(float r);
    static void describe(TypeInfo<CircleCollider2D>& t);

  protected:
    bool buildShape(ShapeBuild& build, const char*& error) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eng
