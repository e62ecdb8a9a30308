#pragma once
/// What contact callbacks and ray casts report.
#include <array>
#include <span>

#include "engine/scene/math.h"

namespace eng {

class Collider;
class Object;
class Rigidbody2D;

struct ContactPoint {
    Vec2 point;
    /// Points from the other collider towards the one receiving the callback.
    Vec2 normal;
    float separation = 0;  // negative while the shapes overlap
};

/// Passed to onCollisionEnter/Stay/Exit. The other side is the one that was met; an
/// end report carries no contact points.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody2D* rigidbody = nullptr;  // its body; null for a collider without one
    Object* object = nullptr;          // the other collider's object
    Collider* ownCollider = nullptr;   // the collider receiving the callback
    Vec2 relativeVelocity;             // other body's velocity minus this one's
    std::array<ContactPoint, 2> points{};
    int pointCount = 0;

    std::span<const ContactPoint> contacts() const {
        return {points.data(), static_cast<size_t>(pointCount)};
    }
};

/// The closest hit of a ray cast.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null when the collider has no body
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // from the origin along the ray
};

}  // namespace eng
