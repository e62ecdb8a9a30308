// Objects made below an object whose destroy has taken effect go with it at once, never
// awake (they were made inactive below it), rather than outliving the parent they point at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

std::vector<std::string> calls;  // callbacks of the objects made late

struct Noted : eng::Component {
    ENG_COMPONENT(Noted)
  public:
    void onDisable() override { calls.push_back(object().name() + ".onDisable"); }
    void onDestroy() override { calls.push_back(object().name() + ".onDestroy"); }
};

/// As a weapon's effect can: its onDestroy makes an object with a body below `below`
/// (its own object when null).
struct SpawnsOnDestroy : eng::Component {
    ENG_COMPONENT(SpawnsOnDestroy)
  public:
    eng::Object* below = nullptr;
    void onDestroy() override {
        eng::Object& o = scene().createObject("late", below ? below : &object());
        o.addComponent<eng::Rigidbody2D>();
        o.addComponent<eng::CircleCollider2D>();
        o.addComponent<Noted>();
    }
};

TEST(Orphans, MadeBelowADestroyedObjectTheyGoWithIt) {
    struct Case {
        const char* name;
        bool byItself;  // else by another object destroyed after it in the same frame
    };
    for (const Case& c : {Case{"made by its own onDestroy", true},
                          Case{"made by a later onDestroy", false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        eng::Scene scene;
        auto& world = scene.addSystem<eng::PhysicsWorld>(scene);
        auto& holder = scene.createObject("holder");
        holder.addComponent<eng::Rigidbody2D>();
        auto& other = scene.createObject("other");
        auto& spawner = (c.byItself ? holder : other).addComponent<SpawnsOnDestroy>();
        if (!c.byItself) spawner.below = &holder;
        scene.frame(0.02f);
        scene.destroy(holder);
        if (!c.byItself) scene.destroy(other);
        scene.frame(0.02f);
        EXPECT_TRUE(calls.empty()) << "made inactive below a dead object, it never woke";
        EXPECT_EQ(scene.objectCount(), c.byItself ? 1u : 0u);
        for (int i = 0; i < 3; ++i) scene.frame(0.02f);
        // Every object left reads its placement through live parents.
        scene.forEachObject([](eng::Object& o) { (void)o.transform().position(); });
        EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10)) << "no body left behind";
    }
}

}  // namespace
