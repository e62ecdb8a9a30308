/*
 * Keeps at most one Box2D fixture for each collider and one Box2D joint for each joint component,
 * in step with the scene. A collider joins marked dirty; refresh() picks those that are dirty or
 * whose placement stamp changed, and refreshCollider() finds the body, works out the shape in its
 * frame and creates, edits or drops the fixture. makeJoints() does the same for joints that have
 * none yet. Bodies must exist before either runs, and the component links are cleared whenever the
 * Box2D object behind them is destroyed.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/shape_build.h"
#include "engine/platform/log.h"

namespace eng {

namespace {

bool sameShape(const b2Shape& a, const b2Shape& b) {
    constexpr float eps = 1e-5f;
    auto near = [](b2Vec2 x, b2Vec2 y) {
        return std::fabs(x.x - y.x) <= eps && std::fabs(x.y - y.y) <= eps;
    };
    if (a.GetType() != b.GetType()) return false;
    if (a.GetType() == b2Shape::e_circle) {
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        return near(ca.m_p, cb.m_p) && std::fabs(ca.m_radius - cb.m_radius) <= eps;
    }
    const auto& pa = static_cast<const b2PolygonShape&>(a);
    const auto& pb = static_cast<const b2PolygonShape&>(b);
    if (pa.m_count != pb.m_count) return false;
    for (int i = 0; i < pa.m_count; ++i)
        if (!near(pa.m_vertices[i], pb.m_vertices[i])) return false;
    return true;
}

}  // namespace

ShapeBuilder::ShapeBuilder(b2World& world, const BodySync& bodies)
    : world_(world), bodies_(bodies) {
    // A default definition gives a static body at the origin without rotation, so for colliders
    // with no Rigidbody2D the body frame equals the world frame.
    b2BodyDef def;
    ground_ = world.CreateBody(&def);
}

// Waking a body that can move is enough for its own fixture. A static body wakes nobody, so the
// bodies near the fixture are woken instead; otherwise one asleep on a floor would not notice that
// the floor changed.
void ShapeBuilder::wakeAround(b2World& world, b2Fixture* f) {
    b2Body* own = f->GetBody();
    if (own->GetType() != b2_staticBody) {
        own->SetAwake(true);
        return;
    }
    struct Wake final : b2QueryCallback {
        bool ReportFixture(b2Fixture* other) override {
            if (other->GetBody()->GetType() != b2_staticBody) other->GetBody()->SetAwake(true);
            return true;
        }
    } wake;
    world.QueryAABB(&wake, f->GetAABB(0));
}

// ---- Colliders ----

void ShapeBuilder::addCollider(Collider& c) {
    c.link(PhysicsKey{}).dirty = true;
    colliders_.push_back(&c);
}

void ShapeBuilder::removeCollider(Collider& c) {
    destroyFixture(c);
    ColliderLink& l = c.link(PhysicsKey{});
    l.attached = nullptr;
    l.body = nullptr;
    std::erase(colliders_, &c);
}

void ShapeBuilder::destroyFixture(Collider& c) {
    ColliderLink& l = c.link(PhysicsKey{});
    if (!l.fixture) return;
    b2Fixture* f = l.fixture;
    // DestroyFixture reports the end of touching contacts while it runs, so the link is cleared
    // first and does not lead to a dying fixture.
    l.fixture = nullptr;
    b2Body* body = f->GetBody();
    body->DestroyFixture(f);
    // Box2D recomputes the mass when a fixture goes; losing the last one with density would leave
    // a dynamic body at 0.
    ensureMass(body);
}

// Must run while the Box2D body still exists, since its joint list and fixtures are taken apart
// here. The joints lose their links so that makeJoints() can try them again, and the colliders are
// marked dirty so that the next refresh finds their new body.
void ShapeBuilder::bodyGoing(Rigidbody2D& rb) {
    b2Body* body = rb.link().body;
    for (b2JointEdge* je = body->GetJointList(); je;) {
        b2Joint* bj = je->joint;
        // The edge is part of the joint, so the next one is read before the joint is destroyed.
        je = je->next;
        reinterpret_cast<Joint2D*>(bj->GetUserData().pointer)->link(PhysicsKey{}).joint = nullptr;
        world_.DestroyJoint(bj);
    }
    for (Collider* c : colliders_) {
        ColliderLink& l = c->link(PhysicsKey{});
        if (l.attached != &rb && l.body != body) continue;
        destroyFixture(*c);
        l.attached = nullptr;
        l.body = nullptr;
        l.dirty = true;
    }
}

void ShapeBuilder::refresh(bool topologyChanged) {
    for (Collider* c : colliders_) {
        const ColliderLink& l = c->link();
        // A collider can change owner without moving, which its stamp would not show, so a
        // topology change sends them all through.
        if (topologyChanged || l.dirty || c->transform().placementStamp() != l.stamp)
            refreshCollider(*c);
    }
}

void ShapeBuilder::refreshFor(const Rigidbody2D& rb) {
    for (Collider* c : colliders_) {
        const ColliderLink& l = c->link();
        if (!l.dirty && c->transform().placementStamp() == l.stamp) continue;
        // A new collider has no attached body yet, so its owner is resolved too; one that is
        // leaving still matches by its old attachment.
        if (l.attached == &rb || bodies_.resolve(c->object()) == &rb) refreshCollider(*c);
    }
}

// Marks the present placements as seen. A move not yet taken in by a refresh would be lost here
// unless the collider is also dirty.
void ShapeBuilder::stampHeld() {
    for (Collider* c : colliders_) c->link(PhysicsKey{}).stamp = c->transform().placementStamp();
}

void ShapeBuilder::settle() {
    for (Collider* c : colliders_) c->link(PhysicsKey{}).stamp = c->transform().watchPlacement();
}

void ShapeBuilder::refreshCollider(Collider& c) {
    ColliderLink& l = c.link(PhysicsKey{});
    Rigidbody2D* rb = bodies_.resolve(c.object());
    b2Body* body = rb ? rb->link().body : ground_;
    const bool moved = c.transform().placementStamp() != l.stamp;
    // A body elsewhere came or went: nothing to redo for a collider that stays put.
    if (l.fixture && l.body == body && !l.recreate && !l.dirty && !moved) {
        l.attached = rb;
        return;
    }
    // A fixture cannot change bodies in Box2D, so it is destroyed here and made anew on the other
    // body below.
    if (l.fixture && (l.body != body || l.recreate)) destroyFixture(c);
    l.recreate = false;
    // Cleared before the build, so a collider that fails is not tried again until it is marked
    // dirty, moves or the topology changes.
    l.dirty = false;
    l.attached = rb;
    l.body = body;

    ShapeBuild sb;
    sb.world = c.transform().localToWorld();
    l.stamp = c.transform().placementStamp();
    // The shape is stored relative to the body: with the body at (3, 0) and the collider at (5,
    // 0), both unrotated, its centre comes out at (2, 0).
    sb.frame = body->GetTransform();
    const char* error = nullptr;
    bool ok = sb.placementFinite();
    if (!ok)
        error = "its placement is not a number";
    else
        ok = c.build(PhysicsKey{}, sb, error);
    if (!ok) {
        if (error) c.reportOnce(error);
        destroyFixture(c);  // a shape too small to simulate waits to grow again
        return;
    }
    // A circle cannot be written over a polygon's memory or the reverse, so a change of kind needs
    // a new fixture.
    if (l.fixture && l.fixture->GetShape()->GetType() != sb.shape().GetType()) destroyFixture(c);
    if (!l.fixture) {
        b2FixtureDef def;
        def.shape = &sb.shape();
        def.density = c.density();
        def.friction = c.friction();
        def.restitution = c.bounciness();
        def.isSensor = c.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        l.fixture = body->CreateFixture(&def);
        ensureMass(body);
        wakeAround(world_, l.fixture);
        return;
    }
    b2Shape* shape = l.fixture->GetShape();
    // A collider carried along by its body ends here: when both move by 1 the relative shape stays
    // the same, and nothing is woken.
    if (sameShape(*shape, sb.shape())) return;
    // Changed in place so that its contacts go on.
    if (sb.circle)
        *static_cast<b2CircleShape*>(shape) = sb.disc;
    else
        *static_cast<b2PolygonShape*>(shape) = sb.poly;
    // Box2D does not notice a shape edited in place, so the mass is worked out again by hand.
    body->ResetMassData();
    ensureMass(body);
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the proxies
    wakeAround(world_, l.fixture);
}

// ---- Joints ----

void ShapeBuilder::addJoint(Joint2D& j) {
    joints_.push_back(&j);
}

void ShapeBuilder::removeJoint(Joint2D& j) {
    releaseJoint(j);
    std::erase(joints_, &j);
}

void ShapeBuilder::releaseJoint(Joint2D& j) {
    JointLink& l = j.link(PhysicsKey{});
    if (!l.joint) return;
    b2Joint* bj = l.joint;
    l.joint = nullptr;
    world_.DestroyJoint(bj);
}

// A joint that could not be made is tried again on each call, so it comes to life once its bodies
// are there; a broken one is passed over.
void ShapeBuilder::makeJoints() {
    for (Joint2D* j : joints_)
        if (!j->link().joint && !j->link().broken) tryCreate(*j);
}

void ShapeBuilder::tryCreate(Joint2D& j) {
    JointLink& l = j.link(PhysicsKey{});
    Rigidbody2D* own = j.attachedRigidbody();
    Rigidbody2D* con = j.connectedBody();
    const char* error = nullptr;
    if (!own || !own->link().body)
        error = "it has no simulated Rigidbody2D on its object";
    else if (!con || !con->link().body)
        error = "its connected body is missing";
    else if (con == own)
        error = "it is connected to its own body";
    if (!error) {
        b2Joint* bj = j.build(PhysicsKey{}, world_, *own, *con, error);
        if (bj) {
            // bodyGoing() follows this pointer back to the component, so each joint made here must
            // carry it.
            bj->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
            l.joint = bj;
            return;
        }
    }
    // The attempts repeat but the log line does not. build() has to leave a reason in error when
    // it returns null, as the text is appended here.
    if (!l.reported) {
        l.reported = true;
        log::error(std::string(j.type().name) + " on \"" + j.object().path() +
                   "\" is inert: " + error);
    }
}

}  // namespace eng
