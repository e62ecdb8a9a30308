#pragma once
// Internal to the physics layer: a collider's shape worked out in its body's frame, and
// small helpers its parts share.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/scene/math.h"

namespace eng {

class Collider;

/// Every fixture the world makes carries its collider.
inline Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

struct ShapeBuild {
    Affine world;       // the collider object's placement
    b2Transform frame;  // the pose of the body the shape goes on
    bool circle = false;
    b2PolygonShape poly;
    b2CircleShape disc;

    /// A point of the collider's local plane, in the body's frame.
    b2Vec2 toFrame(Vec2 local) const {
        const Vec3 w = world.apply(Vec3(local.x, local.y, 0));
        return b2MulT(frame, b2Vec2(w.x, w.y));
    }
    /// The larger of the lengths the local x and y axes take on the plane.
    float planeScale() const {
        const float sx = std::hypot(world.m[0][0], world.m[1][0]);
        const float sy = std::hypot(world.m[0][1], world.m[1][1]);
        return sx > sy ? sx : sy;
    }
    bool placementFinite() const {
        for (const auto& row : world.m)
            for (float v : row)
                if (!std::isfinite(v)) return false;
        return std::isfinite(world.t.x) && std::isfinite(world.t.y);
    }
    const b2Shape& shape() const {
        return circle ? static_cast<const b2Shape&>(disc) : static_cast<const b2Shape&>(poly);
    }
};

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
/// Box2D leaves a dynamic body without mass-bearing shapes weightless, so that gravity
/// never moves it; such a body weighs 1 instead (a unit square's inertia).
inline void ensureMass(b2Body* b) {
    if (b->GetType() != b2_dynamicBody || b->GetMass() > 0) return;
    b2MassData md;
    md.mass = 1;
    md.center.SetZero();
    md.I = 1.0f / 6.0f;
    b->SetMassData(&md);
}

inline bool finitePoint(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace eng
