/*
 * Lets a test build bodies in a few calls, run the scene step by step and compare the contact
 * callbacks with expected lines. recorder() attaches a ContactLog that points at the fixture's
 * event list, each callback appends a line there, and count() looks lines up. All recorders of a
 * test share that list, so it also shows the order of callbacks across objects. A recorder has to
 * be attached before the step whose contacts it should see.
 */
#pragma once
// A live scene with a physics world, helpers to build bodies by code, and a component
// that records the contact callbacks it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace physics_test {

/// Records "<object>.<callback>(<other object>)" into a shared list.
struct ContactLog : eng::Component {
    ENG_COMPONENT(ContactLog)
  public:
    // Null until recorder() sets it; note() then writes nothing, though collisions still fills.
    // The list is not owned and must outlive this component's last callback.
    std::vector<std::string>* out = nullptr;
    std::vector<eng::Collision> collisions;  // every collision report, in order

    // A touch between objects "a" and "b" reads "a.collisionEnter(b)" in the recorder on a.
    void note(const char* what, const eng::Object& other) {
        if (out) out->push_back(object().name() + "." + what + "(" + other.name() + ")");
    }
    void onCollisionEnter(const eng::Collision& c) override {
        collisions.push_back(c);
        note("collisionEnter", *c.object);
    }
    void onCollisionStay(const eng::Collision& c) override {
        collisions.push_back(c);
        note("collisionStay", *c.object);
    }
    void onCollisionExit(const eng::Collision& c) override {
        collisions.push_back(c);
        note("collisionExit", *c.object);
    }
    // Triggers pass a collider and no collision report, so they leave a line in the list and
    // nothing in collisions.
    void onTriggerEnter(eng::Collider& c) override { note("triggerEnter", c.object()); }
    void onTriggerStay(eng::Collider& c) override { note("triggerStay", c.object()); }
    void onTriggerExit(eng::Collider& c) override { note("triggerExit", c.object()); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // Keep this declared before scene: members are destroyed in reverse order, and exit callbacks
    // during teardown still write here.
    std::vector<std::string> events;  // outlives the scene, whose teardown ends contacts
    eng::Scene scene;
    // Must follow scene, which its initializer uses.
    eng::PhysicsWorld& world = scene.addSystem<eng::PhysicsWorld>(scene);

    /// One frame of exactly one fixed step.
    void step(int frames = 1) {
        // 0.02 s is the length of one fixed step; another value would break the one step per frame
        // that callers count on.
        for (int i = 0; i < frames; ++i) scene.frame(0.02f);
    }

    eng::Object& object(const std::string& name, eng::Vec2 at, eng::Object* parent = nullptr) {
        eng::Object& o = scene.createObject(name, parent);
        o.transform().setPosition({at.x, at.y, 0});
        return o;
    }
    eng::Rigidbody2D& body(eng::Object& o, eng::BodyType type = eng::BodyType::Dynamic,
                           float gravityScale = 1) {
        auto& rb = o.addComponent<eng::Rigidbody2D>();
        rb.setBodyType(type);
        rb.setGravityScale(gravityScale);
        return rb;
    }
    eng::BoxCollider2D& box(eng::Object& o, eng::Vec2 size = {1, 1}, bool trigger = false) {
        auto& b = o.addComponent<eng::BoxCollider2D>();
        b.setSize(size);
        b.setIsTrigger(trigger);
        return b;
    }
    eng::CircleCollider2D& circle(eng::Object& o, float radius = 0.5f, bool trigger = false) {
        auto& c = o.addComponent<eng::CircleCollider2D>();
        c.setRadius(radius);
        c.setIsTrigger(trigger);
        return c;
    }
    ContactLog& recorder(eng::Object& o) {
        auto& r = o.addComponent<ContactLog>();
        r.out = &events;
        return r;
    }
    // Only whole lines match, so the object names, the callback and the brackets must all be
    // exact. A contact that began twice gives 2.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }
};

}  // namespace physics_test
