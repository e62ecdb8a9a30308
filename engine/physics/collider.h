#pragma once
/// Colliders: shapes that take part in contacts and ray casts. A collider belongs to the
/// body of the nearest Rigidbody2D on its object or an ancestor, or to the static world
/// when there is none, and follows its object's world placement and scale. A trigger
/// reports overlaps and pushes nothing. Changes made at run time apply from the next step.
#include <cstdint>
#include <vector>

#include "engine/scene/reflection.h"

class b2Fixture;
class b2Body;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
struct ShapeBuild;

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
    bool simulated() const { return fixture_ != nullptr; }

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
    friend class PhysicsWorld;
    friend struct ShapeBuild;
    void reportOnce(const char* what);

    Vec2 offset_;
    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* body_ = nullptr;           // the b2 body the fixture lives on
    Rigidbody2D* attached_ = nullptr;  // its component (null: the static world)
    std::vector<Collider*> ignored_;   // colliders this one never meets
    uint64_t chainSig_ = 0;
    uint32_t id_ = 0;
    bool dirty_ = true;      // shape values or attachment need a look
    bool recreate_ = false;  // the fixture must be made anew (trigger flag)
    bool reported_ = false;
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
