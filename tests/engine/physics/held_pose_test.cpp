// Poses held after the step until somebody looks: a world nobody watches between steps
// ends with every transform exactly where a world watched after every step puts it,
// through the game's own moves, teleports and bodies leaving on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

struct Case {
    const char* name;
    eng::Vec3 holderEuler, holderScale, childEuler, childScale;
};

/// A holder (no body) above a spinning parent body with a child body and a plain object
/// below the child.
struct World {
    eng::Scene scene;
    eng::Object* holder;
    eng::Object* parent;
    eng::Object* child;
    eng::Object* tip;
    std::vector<eng::Object*> all;

    explicit World(const Case& c) {
        scene.addSystem<eng::PhysicsWorld>(scene);
        holder = &scene.createObject("holder");
        holder->transform().setLocal({1, 1, 0}, c.holderEuler, c.holderScale);
        parent = &scene.createObject("parent", holder);
        auto& prb = parent->addComponent<eng::Rigidbody2D>();
        prb.setGravityScale(0.3f);
        parent->addComponent<eng::CircleCollider2D>();
        child = &scene.createObject("child", parent);
        child->transform().setLocal({2, 1, 0.5f}, c.childEuler, c.childScale);
        child->addComponent<eng::Rigidbody2D>();
        child->addComponent<eng::BoxCollider2D>();
        tip = &scene.createObject("tip", child);
        tip->transform().setLocalPosition({0.5f, 0, 0});
        auto& floor = scene.createObject("floor");
        floor.transform().setPosition({0, -3, 0});
        floor.addComponent<eng::BoxCollider2D>().setSize({40, 1});
        all = {holder, parent, child, tip, &floor};
        prb.setVelocity({2, 1});
        prb.setAngularVelocity(120);
    }

    /// The game's moves, the same in both worlds.
    void act(int frame) {
        if (frame == 20) holder->transform().setLocalPosition({1.5f, 0.75f, 0});
        if (frame == 30) child->transform().setPosition({0, 2, 0.5f});
        if (frame == 45) child->setActive(false);
    }

    /// Every local value, world placement and body pose, bit for bit.
    std::vector<uint32_t> state() const {
        std::vector<float> f;
        for (const eng::Object* o : all) {
            const eng::Transform& t = o->transform();
            for (eng::Vec3 v : {t.localPosition(), t.localEulerAngles(), t.localScale()})
                f.insert(f.end(), {v.x, v.y, v.z});
            const eng::Affine& w = t.localToWorld();
            for (const auto& row : w.m) f.insert(f.end(), std::begin(row), std::end(row));
            f.insert(f.end(), {w.t.x, w.t.y, w.t.z});
            if (const auto* rb = o->getComponent<eng::Rigidbody2D>(); rb && rb->simulated())
                f.insert(f.end(), {rb->position().x, rb->position().y, rb->rotation()});
        }
        std::vector<uint32_t> bits(f.size());
        std::memcpy(bits.data(), f.data(), f.size() * sizeof(float));
        return bits;
    }
};

TEST(HeldPoses, UnwatchedStepsEndBitForBitWhereWatchedOnesDo) {
    const Case cases[] = {
        {"turned about z only", {0, 0, 0}, {1, 1, 1}, {0, 0, 30}, {1, 1, 1}},
        {"below a turn about y", {0, 180, 0}, {1, 1, 1}, {0, 0, 30}, {1, 1, 1}},
        {"below a negative scale", {0, 0, 0}, {-1, 1, 1}, {0, 0, 30}, {1, 1, 1}},
        {"scaled and turned holder", {0, 0, 20}, {2, 0.5f, 1}, {0, 0, -40}, {1, 1, 1}},
        {"child mirrored itself", {0, 0, 0}, {1, 1, 1}, {0, 180, 30}, {1, 1, 1}},
        {"child with negative scale", {0, 180, 0}, {1, 1, 1}, {0, 0, 30}, {-1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World watched(c), unwatched(c);
        for (int frame = 0; frame < 60; ++frame) {
            watched.act(frame);
            unwatched.act(frame);
            watched.scene.frame(0.02f);
            unwatched.scene.frame(0.02f);
            watched.state();  // looks after every step
            if (frame % 15 == 14) {
                ASSERT_EQ(unwatched.state(), watched.state()) << "frame " << frame;
            }
        }
        EXPECT_EQ(unwatched.state(), watched.state());
    }
}

TEST(HeldPoses, AReadAfterTheStepSeesThePoseAndAGameMoveAboveStillTeleports) {
    eng::Scene scene;
    scene.addSystem<eng::PhysicsWorld>(scene);
    auto& holder = scene.createObject("holder");
    auto& o = scene.createObject("crate", &holder);
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    o.addComponent<eng::BoxCollider2D>();
    for (int i = 0; i < 10; ++i) scene.frame(0.02f);
    EXPECT_TRUE(o.transform().poseHeld());
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, rb.position().y);
    EXPECT_FALSE(o.transform().poseHeld());

    // Held again by the next step; the holder's move reaches the body before the step after.
    scene.frame(0.02f);
    holder.transform().setLocalPosition({5, 0, 0});
    const float x = o.transform().position().x;
    scene.frame(0.02f);
    EXPECT_FLOAT_EQ(rb.position().x, x);
    EXPECT_FLOAT_EQ(x, 5);
}

}  // namespace
