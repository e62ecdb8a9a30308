#include "engine/physics/body_sync.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/shape_build.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;

/// `x` brought into [-half, half] for a period of 2 * half; cheaper than remainder()
/// for the small turns of one step.
float wrap(float x, float half) {
    if (x >= -half && x <= half) return x;
    return std::remainder(x, 2 * half);
}

bool finitePose(b2Vec2 p, float a) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a);
}

/// The object and its ancestors.
int chainLength(const Object& o) {
    int d = 0;
    for (const Object* p = &o; p; p = p->parent()) ++d;
    return d;
}

/// The object's world pose on the plane: position and the angle of its local x axis.
void worldPose(const Object& o, b2Vec2& p, float& angle) {
    const Affine& w = o.transform().localToWorld();
    p.Set(w.t.x, w.t.y);
    angle = std::atan2(w.m[1][0], w.m[0][0]);
}

/// Moves the object so that its world pose on the plane becomes (p, angle), keeping its
/// local depth and scale; one transform change. `q` holds the angle's cosine and sine.
/// True when it solved for a turn about z alone: the local values it wrote then depend on
/// nothing the transform held before but its depth, its x and y turns and its scale.
bool writePose(Object& o, b2Vec2 p, float angle, b2Rot q) {
    Transform& t = o.transform();
    Vec3 e = t.localEulerAngles();
    const Vec3 s = t.localScale();
    Object* parent = o.parent();
    if (e.x == 0 && e.y == 0 && s.x != 0) {
        // Turned about z only: solve for the local values through the parent's plane map
        // without composing this object's own placement.
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, zx = 0, zy = 0;
        if (parent) {
            const Affine& w = parent->transform().localToWorld();
            a = w.m[0][0], b = w.m[0][1], c = w.m[1][0], d = w.m[1][1];
            zx = w.m[0][2], zy = w.m[1][2], tx = w.t.x, ty = w.t.y;
        }
        const float det = a * d - b * c;
        if (std::fabs(det) > 1e-8f) {
            const float inv = 1 / det;
            // The local x axis must map onto the direction `angle`.
            const float dx = q.c, dy = q.s;
            float ux = (d * dx - b * dy) * inv, uy = (a * dy - c * dx) * inv;
            if (s.x < 0) ux = -ux, uy = -uy;
            e.z = std::atan2(uy, ux) * kRadToDeg;
            Vec3 lp = t.localPosition();
            const float rx = p.x - tx - zx * lp.z, ry = p.y - ty - zy * lp.z;
            lp.x = (d * rx - b * ry) * inv;
            lp.y = (a * ry - c * rx) * inv;
            t.setLocal(lp, e, s);
            return true;
        }
    }
    const Affine& w = t.localToWorld();
    const Vec3 target{p.x, p.y, w.t.z};
    const float current = std::atan2(w.m[1][0], w.m[0][0]);
    const float delta = wrap(angle - current, kPi) * kRadToDeg;
    // Below a mirror a turn about z shows the other way round on the plane.
    const bool flipped = (w.det2D() < 0) != (s.x * s.y < 0);
    e.z = wrap(e.z + (flipped ? -delta : delta), 180.0f);
    const Vec3 local = parent ? parent->transform().worldToLocal().apply(target) : target;
    t.setLocal(local, e, s);
    return false;
}

}  // namespace

void BodySync::add(Rigidbody2D& rb) {
    BodyLink& l = rb.link(PhysicsKey{});
    const BodyType t = rb.bodyType();
    b2BodyDef def;
    def.type = t == BodyType::Static      ? b2_staticBody
               : t == BodyType::Kinematic ? b2_kinematicBody
                                          : b2_dynamicBody;
    float angle;
    worldPose(rb.object(), def.position, angle);
    if (!finitePose(def.position, angle)) {
        rb.reportOnce("its placement is not a number; the body starts at the origin");
        def.position.SetZero();
        angle = 0;
    }
    def.angle = angle;
    def.gravityScale = std::isfinite(rb.gravityScale()) ? rb.gravityScale() : 1.0f;
    def.linearDamping = rb.linearDamping();
    def.angularDamping = rb.angularDamping();
    def.fixedRotation = rb.freezeRotation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    l.body = world_.CreateBody(&def);
    ensureMass(l.body);
    l.hasMove = false;
    l.stamp = rb.object().transform().watchPlacement();
    l.depth = chainLength(rb.object());
    l.lastPos = def.position;
    l.lastAngle = angle;
    l.parentBody = nullptr;
    l.held = false;
    l.zOnly = false;
    bodies_.push_back(&rb);
    owners_.emplace(&rb.object(), &rb);
    orderDirty_ = true;
}

void BodySync::remove(Rigidbody2D& rb) {
    BodyLink& l = rb.link(PhysicsKey{});
    world_.DestroyBody(l.body);
    l.body = nullptr;
    std::erase(bodies_, &rb);
    for (Rigidbody2D* other : bodies_)
        if (other->link().parentBody == &rb) other->link(PhysicsKey{}).parentBody = nullptr;
    l.parentBody = nullptr;
    auto it = owners_.find(&rb.object());
    if (it != owners_.end() && it->second == &rb) {
        owners_.erase(it);
        for (Rigidbody2D* other : bodies_)
            if (&other->object() == &rb.object()) {
                owners_.emplace(&other->object(), other);
                break;
            }
    }
}

Rigidbody2D* BodySync::resolve(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent()) {
        auto it = owners_.find(p);
        if (it != owners_.end()) return it->second;
    }
    return nullptr;
}

Rigidbody2D* BodySync::ancestorBody(const Rigidbody2D& rb) const {
    const Object* p = rb.object().parent();
    return p ? resolve(*p) : nullptr;
}

void BodySync::teleport(Rigidbody2D& rb) {
    BodyLink& l = rb.link(PhysicsKey{});
    b2Vec2 p;
    float a;
    worldPose(rb.object(), p, a);
    if (!finitePose(p, a)) {
        rb.reportOnce("its placement is not a number; the body stays where it was");
        return;
    }
    b2Body* b = l.body;
    // Keep the body's angle continuous: it may have turned many times.
    a = b->GetAngle() + std::remainder(a - b->GetAngle(), 2 * kPi);
    const b2Vec2 q = b->GetPosition();
    if (std::fabs(q.x - p.x) < 1e-5f && std::fabs(q.y - p.y) < 1e-5f &&
        std::fabs(b->GetAngle() - a) < 1e-6f)
        return;
    b->SetTransform(p, a);
    b->SetAwake(true);
    l.lastPos = p;
    l.lastAngle = a;
}

void BodySync::takeIn(bool topologyChanged) {
    for (Rigidbody2D* rb : bodies_) {
        BodyLink& l = rb->link(PhysicsKey{});
        const Object& o = rb->object();
        if (o.transform().placementStamp() != l.stamp) {
            // Moved by the game, here or above: the next pose is written before another
            // may replace it.
            l.zOnly = false;
            teleport(*rb);
            l.stamp = o.transform().watchPlacement();
            l.parentBody = ancestorBody(*rb);
            // Only a new parent, here or above, changes the depth; it moves the stamp too.
            if (const int depth = chainLength(o); depth != l.depth) {
                l.depth = depth;
                orderDirty_ = true;
            }
        } else if (topologyChanged) {
            l.parentBody = ancestorBody(*rb);
        }
    }
    if (orderDirty_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody2D* a, const Rigidbody2D* b) {
                             const BodyLink &x = a->link(), &y = b->link();
                             return x.depth != y.depth ? x.depth < y.depth : x.id < y.id;
                         });
        orderDirty_ = false;
    }
}

void BodySync::beginMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        BodyLink& l = rb->link(PhysicsKey{});
        if (!l.hasMove) continue;
        l.hasMove = false;
        b2Body* b = l.body;
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(b->GetPosition(), l.moveTarget);
            l.moveOmega = 0;
            continue;
        }
        const float omega = (l.moveTarget - b->GetAngle()) / dt;
        l.moveOmega = omega - b->GetAngularVelocity();
        b->SetAngularVelocity(omega);
        b->SetAngularDamping(0);  // the move lands exactly; damping resumes after it
        b->SetAwake(true);
        l.hasMove = true;  // still owed its restore by endMoves()
    }
}

void BodySync::endMoves() {
    for (Rigidbody2D* rb : bodies_) {
        BodyLink& l = rb->link(PhysicsKey{});
        if (!l.hasMove) continue;
        l.hasMove = false;
        b2Body* b = l.body;
        b->SetAngularVelocity(b->GetAngularVelocity() - l.moveOmega);
        b->SetAngularDamping(rb->angularDamping());
    }
}

bool BodySync::holdPoses(uint64_t step, Scene& scene) {
    bool any = false, mustWrite = false;
    for (Rigidbody2D* rb : bodies_) {
        BodyLink& l = rb->link(PhysicsKey{});
        const b2Body* b = l.body;
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        const bool moved = p.x != l.lastPos.x || p.y != l.lastPos.y || a != l.lastAngle;
        if (!moved && !(l.parentBody && l.parentBody->link().writtenAt == step)) continue;
        l.writtenAt = step;
        any = true;
        // A held pose may give way to a newer one unwritten only when its write would have
        // left nothing behind that the newer one reads: a turn about z alone.
        if (l.held && !l.zOnly) mustWrite = true;
    }
    if (!any) return false;
    if (mustWrite) scene.writeHeldPoses();
    for (Rigidbody2D* rb : bodies_) {
        BodyLink& l = rb->link(PhysicsKey{});
        Transform& t = rb->object().transform();
        if (l.writtenAt == step && l.body->GetType() != b2_staticBody) {
            const b2Transform& xf = l.body->GetTransform();
            l.lastPos = xf.p;
            l.lastAngle = l.body->GetAngle();
            l.lastRot = xf.q;
            if (!l.held) {
                t.holdPose();
                l.held = true;
            }
        }
        l.stamp = t.placementStamp();  // what the step moved is no move of the game's
    }
    return true;
}

bool BodySync::writeHeld() {
    bool wrote = false;
    for (Rigidbody2D* rb : bodies_) {  // parents first
        BodyLink& l = rb->link(PhysicsKey{});
        if (!l.held) continue;
        l.held = false;
        rb->object().transform().releasePose();
        l.zOnly = writePose(rb->object(), l.lastPos, l.lastAngle, l.lastRot);
        wrote = true;
    }
    if (!wrote) return false;
    // Nothing but these writes moved a placement since the poses were held (any other
    // change has them written first): taken in, watched so that a later change above a
    // body moves its stamp.
    for (Rigidbody2D* rb : bodies_)
        rb->link(PhysicsKey{}).stamp = rb->object().transform().watchPlacement();
    return true;
}

}  // namespace eng
