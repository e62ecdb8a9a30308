/*
 * Keeps a collider's own values and turns them into Box2D shapes on request. Setters either push a
 * value straight into the live fixture or mark the link dirty, so that a later sync by the physics
 * world looks at the collider again. Enabling and disabling join and leave that world, and the
 * link holds the state both sides share. A shape build first checks the common values, then the
 * shape's own, then the result in the body's frame; a false return with an error text means bad
 * values, one without means too small for now.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_build.h"
#include "engine/platform/log.h"

namespace eng {

namespace {
// Box2D welds points closer than half its linear slop; stay well clear of that.
constexpr float kMinExtent = 2 * b2_linearSlop;
}  // namespace

void Collider::describe(TypeInfo<Collider>& t) {
    t.field("offset", &Collider::offset_)
        .field("isTrigger", &Collider::isTrigger_)
        .field("density", &Collider::density_)
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_);
}

// Ignoring is mutual, so each partner's list holds a pointer back to this collider that would
// dangle. Skipping itself keeps the loop from erasing out of the vector it walks.
Collider::~Collider() {
    // Partners forget this collider; the ones already gone removed themselves.
    for (Collider* other : link_.ignored)
        if (other != this) std::erase(other->link_.ignored, this);
}

// The flag is not cleared here, so a second, different reason stays unlogged too.
void Collider::reportOnce(const char* what) {
    if (reported_) return;
    reported_ = true;
    log::error(std::string(type().name) + " on \"" + object().path() + "\" is inert: " + what);
}

void Collider::onEnable() {
    link_.world = PhysicsWorld::of(scene());
    if (link_.world) link_.world->addCollider(*this);
}

void Collider::onDisable() {
    if (link_.world) link_.world->removeCollider(*this);
    link_.world = nullptr;
}

// Asks the scene for the world again, because onDisable() clears the link's pointer.
void Collider::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::of(scene())) w->colliderDestroyed(*this);
}

void Collider::shapeChanged() {
    link_.dirty = true;
}

// Syncs first, since a pending change could leave the stored body out of date.
Rigidbody2D* Collider::attachedRigidbody() const {
    if (link_.world) link_.world->sync();
    return link_.attached;
}

void Collider::setOffset(Vec2 o) {
    offset_ = o;
    shapeChanged();
}

void Collider::setIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    link_.recreate = true;  // its contacts end and begin again as the other kind
    link_.dirty = true;
}

void Collider::setDensity(float d) {
    density_ = d;
    // Written as !(d >= 0) so that NaN fails as well; infinity needs the second test.
    if (!(d >= 0) || !std::isfinite(d)) {
        shapeChanged();  // the next sync reports it and leaves the collider inert
        return;
    }
    if (link_.fixture) {
        link_.fixture->SetDensity(d);
        // Box2D does not recompute a body's mass when a fixture's density changes, so it is asked
        // to here.
        link_.fixture->GetBody()->ResetMassData();
        ensureMass(link_.fixture->GetBody());
    } else {
        shapeChanged();
    }
}

void Collider::setFriction(float f) {
    friction_ = f;
    if (!std::isfinite(f) || f < 0)
        shapeChanged();  // reported and made inert by the next sync
    else if (link_.fixture)
        link_.fixture->SetFriction(f);
}

void Collider::setBounciness(float b) {
    bounciness_ = b;
    if (!std::isfinite(b) || b < 0)
        shapeChanged();
    else if (link_.fixture)
        link_.fixture->SetRestitution(b);
}

bool Collider::commonValuesValid(const char*& error) const {
    if (!finite(offset_)) {
        error = "its offset is not a number";
        return false;
    }
    if (!std::isfinite(density_) || density_ < 0) {
        error = "its density must be zero or more";
        return false;
    }
    if (!std::isfinite(friction_) || friction_ < 0 || !std::isfinite(bounciness_) ||
        bounciness_ < 0) {
        error = "its friction and bounciness must be zero or more";
        return false;
    }
    return true;
}

// ---- Box ----

void BoxCollider2D::describe(TypeInfo<BoxCollider2D>& t) {
    t.base<Collider>().field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::setSize(Vec2 s) {
    size_ = s;
    shapeChanged();
}

bool BoxCollider2D::buildShape(ShapeBuild& b, const char*& error) const {
    if (!commonValuesValid(error)) return false;
    if (!finite(size_) || !(size_.x > 0) || !(size_.y > 0)) {
        error = "its size must be positive";
        return false;
    }
    // Size (2, 1) with offset (0.5, 0) gives half extents (1, 0.5) and corners from (-0.5, -0.5)
    // to (1.5, 0.5).
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = offset();
    const b2Vec2 p[4] = {b.toFrame({o.x - h.x, o.y - h.y}), b.toFrame({o.x + h.x, o.y - h.y}),
                         b.toFrame({o.x + h.x, o.y + h.y}), b.toFrame({o.x - h.x, o.y + h.y})};
    for (const b2Vec2& q : p)
        if (!finitePoint(q) || std::fabs(q.x) > 1e7f || std::fabs(q.y) > 1e7f) {
            error = "its placement is out of range";
            return false;
        }
    // Both edges start at corner 0, so their cross product is the area. It catches a box sheared
    // flat although its edges are long, and fabs admits mirrored boxes, whose cross product is
    // negative.
    const b2Vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    if (!(e1.Length() >= kMinExtent) || !(e2.Length() >= kMinExtent) ||
        !(std::fabs(b2Cross(e1, e2)) >= kMinExtent * kMinExtent))
        return false;  // scaled down to nothing: no shape until it grows
    b.circle = false;
    b.poly.Set(p, 4);
    return true;
}

// ---- Circle ----

void CircleCollider2D::describe(TypeInfo<CircleCollider2D>& t) {
    t.base<Collider>().field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

bool CircleCollider2D::buildShape(ShapeBuild& b, const char*& error) const {
    if (!commonValuesValid(error)) return false;
    if (!std::isfinite(radius_) || !(radius_ > 0)) {
        error = "its radius must be positive";
        return false;
    }
    // A circle stays round under uneven scale: radius 0.5 at a plane scale of 3 becomes 1.5.
    const float r = radius_ * b.planeScale();
    const b2Vec2 c = b.toFrame(offset());
    if (!std::isfinite(r) || !finitePoint(c) || r > 1e7f || std::fabs(c.x) > 1e7f ||
        std::fabs(c.y) > 1e7f) {
        error = "its placement is out of range";
        return false;
    }
    // Too small is no error, so nothing is reported.
    if (!(r >= kMinExtent)) return false;
    b.circle = true;
    b.disc.m_p = c;
    b.disc.m_radius = r;
    return true;
}

}  // namespace eng
