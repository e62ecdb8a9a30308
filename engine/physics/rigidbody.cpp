/*
 * Passes the component's settings and requests on to the Box2D body that the physics world keeps
 * in link_. The world is looked up on enabling and dropped on disabling. Without a body, settings
 * stay in their fields, while velocities, forces and turns are dropped and reads fall back to zero
 * or to the transform. Values that are not finite are kept from Box2D, and angles change between
 * degrees here and radians there.
 */
#include "engine/physics/rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/shape_build.h"
#include "engine/platform/log.h"

namespace eng {

void Rigidbody2D::describe(TypeInfo<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("linearDrag", &Rigidbody2D::linearDrag_)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

// One flag serves every kind of fault: once a bad velocity is logged, a later bad force is still
// ignored but leaves no line.
void Rigidbody2D::reportOnce(const char* what) {
    if (reported_) return;
    reported_ = true;
    log::error("Rigidbody2D on \"" + object().path() + "\": " + what);
}

void Rigidbody2D::onEnable() {
    link_.world = PhysicsWorld::of(scene());
    if (link_.world) link_.world->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (link_.world) link_.world->removeBody(*this);
    link_.world = nullptr;
}

void Rigidbody2D::setBodyType(BodyType t) {
    if (static_cast<int>(t) < 0 || static_cast<int>(t) > 2) {
        reportOnce("unknown body type; kept as it was");
        return;
    }
    bodyType_ = t;
    if (link_.body && link_.world) link_.world->bodyTypeChanged(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!link_.body) return {};
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) {
        reportOnce("velocity is not a number; ignored");
        return;
    }
    // The velocity lives in the body alone, so a value set while there is none is lost and
    // velocity() still reads zero.
    if (link_.body) link_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        reportOnce("angular velocity is not a number; ignored");
        return;
    }
    // Box2D would turn a body with fixed rotation that is given a spin.
    if (link_.body && !freezeRotation_)
        link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!finite(force)) {
        reportOnce("force is not a number; ignored");
        return;
    }
    if (!link_.body) return;
    // Passing true wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        link_.body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        link_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        reportOnce("rotation is not a number; ignored");
        return;
    }
    if (!link_.body) return;
    // Only notes the request: 90 degrees waits as about 1.571 radians, and the body does not turn
    // here.
    link_.hasMove = true;
    link_.moveTarget = degrees * kDegToRad;
}

void Rigidbody2D::setGravityScale(float s) {
    if (!std::isfinite(s)) {
        reportOnce("gravity scale is not a number; ignored");
        return;
    }
    gravityScale_ = s;
    if (link_.body) {
        link_.body->SetGravityScale(s);
        // Box2D does not move a sleeping body, so without this the new scale would show only once
        // something else woke it.
        link_.body->SetAwake(true);
    }
}

float Rigidbody2D::linearDamping() const {
    return std::isfinite(linearDrag_) && linearDrag_ > 0 ? linearDrag_ : 0.0f;
}

float Rigidbody2D::angularDamping() const {
    return std::isfinite(angularDrag_) && angularDrag_ > 0 ? angularDrag_ : 0.0f;
}

void Rigidbody2D::setLinearDrag(float d) {
    // The raw value is kept: after -2, linearDrag() returns -2 while the body is given 0.
    linearDrag_ = d;
    if (link_.body) link_.body->SetLinearDamping(linearDamping());
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d;
    if (link_.body) link_.body->SetAngularDamping(angularDamping());
}

void Rigidbody2D::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (link_.body) link_.body->SetFixedRotation(f);
}

float Rigidbody2D::mass() const {
    if (link_.world) link_.world->takeInShapesOf(*this);
    // Box2D gives mass to dynamic bodies only, so a static or kinematic one reads 0.
    return link_.body ? link_.body->GetMass() : 0.0f;
}

Vec2 Rigidbody2D::position() const {
    if (!link_.body) return transform().position().xy();
    const b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle: a body that has turned one and a half times from 0 reads 540.
    return link_.body ? link_.body->GetAngle() * kRadToDeg : transform().angle();
}

bool Rigidbody2D::isAwake() const {
    return link_.body && link_.body->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (link_.body) link_.body->SetAwake(true);
}

}  // namespace eng
