/*
 * Turns the settings held by joint components into Box2D joints. Enabling a component registers it
 * with the scene's PhysicsWorld, which later has create() build the Box2D joint from the current
 * fields. Setters either change the live joint in place or drop it through remake(), to be built
 * again at the next step. What the first build works out (connected anchor, reference angle,
 * distance) is written back into the component, so a rebuild keeps it until a setter or a new
 * connected body asks for it anew.
 */
#include "engine/physics/joints.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_build.h"
#include "engine/platform/log.h"

namespace eng {

namespace {
// Anchors go through world space because a Box2D body has a position and an angle but no scale:
// the object's transform applies the scale, and GetLocalPoint then gives the point in the body's
// own frame.
b2Vec2 worldPoint(const Object& o, Vec2 local) {
    const Vec3 w = o.transform().transformPoint(Vec3(local.x, local.y, 0));
    return {w.x, w.y};
}
Vec2 localPoint(const Object& o, b2Vec2 world) {
    return o.transform().inverseTransformPoint(Vec3(world.x, world.y, 0)).xy();
}
}  // namespace

// ---- Joint2D ----

void Joint2D::describe(TypeInfo<Joint2D>& t) {
    t.ref("connectedBody", &Joint2D::connectedBody_)
        .field("enableCollision", &Joint2D::enableCollision_)
        .field("breakForce", &Joint2D::breakForce_)
        .field("breakTorque", &Joint2D::breakTorque_);
}

void Joint2D::onEnable() {
    link_.world = PhysicsWorld::of(scene());
    if (link_.world && !link_.broken) link_.world->addJoint(*this);
}

void Joint2D::onDisable() {
    if (link_.world) link_.world->removeJoint(*this);
    link_.world = nullptr;
}

void Joint2D::remake() {
    if (!link_.joint || !link_.world) return;
    b2Joint* j = link_.joint;
    // Cleared before the destroy so that the link never holds a freed joint; simulated() is false
    // until the next build.
    link_.joint = nullptr;
    link_.world->box2d().DestroyJoint(j);
}

void Joint2D::setConnectedBody(Rigidbody2D* b) {
    if (connectedBody_.get() == b) return;
    connectedBody_ = b;
    connectionChanged();
    remake();
}

void Joint2D::setEnableCollision(bool e) {
    if (e == enableCollision_) return;
    enableCollision_ = e;
    remake();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return object().getComponent<Rigidbody2D>();
}

Vec2 Joint2D::reactionForce() const {
    if (!link_.joint || !link_.world) return {};
    // Box2D keeps the impulse of the last step, so the force is that impulse times the steps per
    // second: 0.2 over a step of 0.02 s gives 0.2 * 50 = 10.
    const b2Vec2 f = link_.joint->GetReactionForce(1.0f / scene().time().fixedDeltaTime);
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
    if (!link_.joint || !link_.world) return 0;
    return link_.joint->GetReactionTorque(1.0f / scene().time().fixedDeltaTime);
}

b2Body* Joint2D::bodyOf(Rigidbody2D& rb) {
    return rb.link().body;
}

void Joint2D::reportOnce(const char* what) {
    if (link_.reported) return;
    link_.reported = true;
    log::error(std::string(type().name) + " on \"" + object().path() + "\": " + what);
}

// ---- HingeJoint2D ----

void HingeJoint2D::describe(TypeInfo<HingeJoint2D>& t) {
    t.base<Joint2D>()
        .field("anchor", &HingeJoint2D::anchor_)
        .field("connectedAnchor", &HingeJoint2D::connectedAnchor_)
        .field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor_)
        .field("useLimits", &HingeJoint2D::useLimits_)
        .field("lowerAngle", &HingeJoint2D::lowerAngle_)
        .field("upperAngle", &HingeJoint2D::upperAngle_);
}

// The next create() finds the connected anchor again if it is automatic; the reference angle is
// kept, so the limits go on meaning the same pose.
void HingeJoint2D::setAnchor(Vec2 a) {
    anchor_ = a;
    anchorConfigured_ = false;
    remake();
}

void HingeJoint2D::setConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    autoConfigureConnectedAnchor_ = false;
    remake();
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint()) static_cast<b2RevoluteJoint*>(joint())->EnableLimit(on);
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    applyLimits();
}

// Swaps the fields themselves, so the getters show the new order too: 45 and -45 become -45 and
// 45, about -0.785 and 0.785 radians. The outputs are left unset when it returns false.
bool HingeJoint2D::limitsInRadians(float& lower, float& upper) {
    if (!std::isfinite(lowerAngle_) || !std::isfinite(upperAngle_)) return false;
    if (lowerAngle_ > upperAngle_) {
        reportOnce("its lower angle is above its upper angle; the two are swapped");
        std::swap(lowerAngle_, upperAngle_);
    }
    lower = lowerAngle_ * kDegToRad;
    upper = upperAngle_ * kDegToRad;
    return true;
}

void HingeJoint2D::applyLimits() {
    if (!joint()) return;
    float lower, upper;
    if (!limitsInRadians(lower, upper)) {
        remake();  // the next step reports the bad limits and leaves the joint inert
        return;
    }
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    j->SetLimits(lower, upper);
}

float HingeJoint2D::jointAngle() const {
    return joint() ? static_cast<b2RevoluteJoint*>(joint())->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::referenceAngle() const {
    return referenceAngle_ * kRadToDeg;
}

b2Joint* HingeJoint2D::create(b2World& world, Rigidbody2D& own, Rigidbody2D& connected,
                              const char*& error) {
    if (!finite(anchor_) || !finite(connectedAnchor_)) {
        error = "its anchors are not numbers";
        return nullptr;
    }
    float lower, upper;
    // Checked even with limits off, because the definition carries them either way and
    // setUseLimits() may switch them on later without a rebuild.
    if (!limitsInRadians(lower, upper)) {
        error = "its angle limits are not numbers";
        return nullptr;
    }
    b2Body* a = bodyOf(connected);
    b2Body* b = bodyOf(own);
    const b2Vec2 wa = worldPoint(object(), anchor_);
    // Fixed by the first joint made: a joint enabled again keeps its frame.
    if (!anchorConfigured_) {
        // With the anchor at world (3, 1) and the connected object unrotated and unscaled at (1,
        // 1), this stores (2, 0).
        if (autoConfigureConnectedAnchor_) connectedAnchor_ = localPoint(connected.object(), wa);
        anchorConfigured_ = true;
    }
    if (!hasReference_) {
        // With the own body at 30 degrees and the connected one at 10, the reference is 20; if the
        // own body then turns to 50, jointAngle() reads 50 - 10 - 20 = 20.
        referenceAngle_ = b->GetAngle() - a->GetAngle();
        hasReference_ = true;
    }
    const b2Vec2 wc = worldPoint(connected.object(), connectedAnchor_);
    if (!finitePoint(wa) || !finitePoint(wc)) {
        error = "its anchors are not numbers";
        return nullptr;
    }
    b2RevoluteJointDef d;
    // Box2D measures a revolute joint as body B minus body A, so the own body has to be B for the
    // signs of the angle and the limits to hold.
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(wc);
    d.localAnchorB = b->GetLocalPoint(wa);
    d.referenceAngle = referenceAngle_;
    d.enableLimit = useLimits_;
    d.lowerAngle = lower;
    d.upperAngle = upper;
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

// ---- DistanceJoint2D ----

void DistanceJoint2D::describe(TypeInfo<DistanceJoint2D>& t) {
    t.base<Joint2D>()
        .field("anchor", &DistanceJoint2D::anchor_)
        .field("connectedAnchor", &DistanceJoint2D::connectedAnchor_)
        .field("autoConfigureConnectedAnchor", &DistanceJoint2D::autoConfigureConnectedAnchor_)
        .field("distance", &DistanceJoint2D::distance_)
        .field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance_)
        .field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly_);
}

void DistanceJoint2D::setAnchor(Vec2 a) {
    anchor_ = a;
    configured_ = false;
    remake();
}

void DistanceJoint2D::setConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    autoConfigureConnectedAnchor_ = false;
    remake();
}

void DistanceJoint2D::setDistance(float d) {
    distance_ = d;
    autoConfigureDistance_ = false;
    remake();
}

void DistanceJoint2D::setMaxDistanceOnly(bool m) {
    maxDistanceOnly_ = m;
    remake();
}

b2Joint* DistanceJoint2D::create(b2World& world, Rigidbody2D& own, Rigidbody2D& connected,
                                 const char*& error) {
    if (!finite(anchor_) || !finite(connectedAnchor_)) {
        error = "its anchors are not numbers";
        return nullptr;
    }
    b2Body* a = bodyOf(connected);
    b2Body* b = bodyOf(own);
    const b2Vec2 wa = worldPoint(object(), anchor_);
    // Runs once per configuration: a rebuild after setDistance() or setMaxDistanceOnly() reuses
    // the anchors. An anchor at world (4, 3) and a connected anchor at world (0, 0) give an
    // automatic distance of 5.
    if (!configured_) {
        if (autoConfigureConnectedAnchor_) connectedAnchor_ = localPoint(connected.object(), wa);
        const b2Vec2 wc = worldPoint(connected.object(), connectedAnchor_);
        if (autoConfigureDistance_) distance_ = (wa - wc).Length();
        configured_ = true;
    }
    const b2Vec2 wc = worldPoint(connected.object(), connectedAnchor_);
    if (!finitePoint(wa) || !finitePoint(wc)) {
        error = "its anchors are not numbers";
        return nullptr;
    }
    if (!std::isfinite(distance_) || distance_ < 0) {
        error = "its distance must be zero or more";
        return nullptr;
    }
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(wc);
    d.localAnchorB = b->GetLocalPoint(wa);
    // A distance of 0 is raised to Box2D's slop, leaving distance_ as it was. A distance of 3
    // gives a rod the range 3 to 3, and a rope the range from the slop to 3.
    d.length = std::max(distance_, b2_linearSlop);
    d.minLength = maxDistanceOnly_ ? b2_linearSlop : d.length;
    d.maxLength = d.length;
    d.collideConnected = enableCollision();
    return world.CreateJoint(&d);
}

}  // namespace eng
