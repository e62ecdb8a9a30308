// Random run-time changes, repeated with a fixed seed: the world never breaks, and every
// pair's callbacks come as one begin, stays, one end.
#include <map>
#include <random>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using eng::BodyType;

/// Open pairs seen by each object: (receiver, other) -> begins minus ends.
std::map<std::pair<std::string, std::string>, int>* g_open = nullptr;
// Failures are counted here rather than asserted inside the callbacks, so one broken pair gives
// one message at the end of the run instead of hundreds.
int g_faults = 0;
std::string g_firstFault;

// Checks the order of callbacks as they arrive. A begin must raise the pair's count to exactly 1,
// a stay must find it at 1 and an end must bring it back to 0, so a repeated begin shows as 2 and
// a stray end as -1. Collisions and triggers share one count, which means that a collider turned
// into a trigger while touching has to end the one kind before it begins the other.
struct Balance : eng::Component {
    ENG_COMPONENT(Balance)
  public:
    void begin(const eng::Object& other) {
        // A pair not seen before starts at 0, because the map's operator[] creates missing entries
        // with that value.
        if (++(*g_open)[{object().name(), other.name()}] != 1) fault("begin", other);
    }
    void stay(const eng::Object& other) {
        if ((*g_open)[{object().name(), other.name()}] != 1) fault("stay", other);
    }
    void end(const eng::Object& other) {
        if (--(*g_open)[{object().name(), other.name()}] != 0) fault("end", other);
    }
    void fault(const char* what, const eng::Object& other) {
        // Only the first fault is described, since one wrong count tends to upset the callbacks
        // that follow it.
        if (g_faults++ == 0)
            g_firstFault = std::string(what) + " " + object().name() + " <- " + other.name() +
                           " in frame " + std::to_string(scene().time().frameCount);
    }
    void onCollisionEnter(const eng::Collision& c) override { begin(*c.object); }
    void onCollisionStay(const eng::Collision& c) override { stay(*c.object); }
    void onCollisionExit(const eng::Collision& c) override { end(*c.object); }
    void onTriggerEnter(eng::Collider& c) override { begin(c.object()); }
    void onTriggerStay(eng::Collider& c) override { stay(c.object()); }
    void onTriggerExit(eng::Collider& c) override { end(c.object()); }
};

// With reparenting on, colliders also move between bodies and callbacks reach body
// objects too, so only the world's own consistency is checked.
TEST(PhysicsChurn, RandomChangesKeepEveryPairBalanced) {
    for (auto [seed, reparent] :
         {std::pair{1234u, false}, {7u, false}, {2024u, false}, {1234u, true}, {99u, true}}) {
        SCOPED_TRACE(std::to_string(seed) + (reparent ? " with reparenting" : ""));
        std::map<std::pair<std::string, std::string>, int> open;
        // The map is declared outside the scene's block, so it is still there for callbacks that
        // come while the scene is torn down.
        g_open = &open;
        g_faults = 0;
        g_firstFault.clear();
        eng::log::LogCapture quiet;  // bad sizes are part of the mix
        {
            eng::Scene scene;
            auto& world = scene.addSystem<eng::PhysicsWorld>(scene);
            // Objects are given layers 0 to 3, so a later layer change can open or close a pair
            // that is already in contact.
            world.setLayerCollision(1, 3, false);
            std::mt19937 rng(seed);
            // True for about percent draws in 100: chance(20) holds when the remainder is 0 to 19.
            auto chance = [&](int percent) { return int(rng() % 100) < percent; };
            auto uniform = [&](float a, float b) {
                return std::uniform_real_distribution<float>(a, b)(rng);
            };
            auto& floor = scene.createObject("floor");
            floor.transform().setPosition({0, -3, 0});
            floor.addComponent<eng::BoxCollider2D>().setSize({30, 1});
            floor.addComponent<Balance>();

            // Refs instead of pointers, because objects vanish during the run. A Ref to a
            // destroyed object tests false, and pick drops it from the list.
            std::vector<eng::Ref<eng::Object>> things;
            int made = 0;
            auto pick = [&]() -> eng::Object* {
                std::erase_if(things, [](const eng::Ref<eng::Object>& r) { return !r; });
                if (things.empty()) return nullptr;
                eng::Object* o = things[rng() % things.size()].get();
                // An object already waiting for destruction is not handed out, so callers have to
                // expect null even when the list is not empty.
                return o->destroyRequested() ? nullptr : o;
            };
            auto bodyTypeAt = [&](int i) { return static_cast<BodyType>(i % 3); };

            for (int frame = 0; frame < 600; ++frame) {
                for (int op = 0; op < 3; ++op) {
                    // Operation 0 creates an object and the rest change one. Number 14, the
                    // reparenting, can only be drawn when reparent is set.
                    const int what = rng() % (reparent ? 15 : 14);
                    eng::Object* o = what == 0 ? nullptr : pick();
                    // When pick finds nothing, a new object is made instead, but only below 40
                    // entries. Operation 0 creates regardless of that number.
                    if (what == 0 || (!o && things.size() < 40)) {
                        auto& n = scene.createObject("o" + std::to_string(made++));
                        n.transform().setPosition({uniform(-3, 3), uniform(-2, 2), 0});
                        n.setLayer(rng() % 4);
                        // About one object in five starts without a body, which makes its collider
                        // static.
                        if (!chance(20)) {
                            auto& rb = n.addComponent<eng::Rigidbody2D>();
                            rb.setBodyType(bodyTypeAt(rng()));
                        }
                        // About one shape in twenty gets a radius of 0 or a height of -1. Such
                        // objects stay in the list and go through the same changes as the others.
                        if (chance(50))
                            n.addComponent<eng::CircleCollider2D>().setRadius(
                                chance(5) ? 0.0f : uniform(0.2f, 0.8f));
                        else
                            n.addComponent<eng::BoxCollider2D>().setSize(
                                {uniform(0.2f, 1.5f), chance(5) ? -1.0f : uniform(0.2f, 1.5f)});
                        n.getComponent<eng::Collider>()->setIsTrigger(chance(30));
                        n.addComponent<Balance>();
                        things.emplace_back(n);
                        continue;
                    }
                    if (!o) continue;
                    // col needs no null check: every object in the list was made with a collider
                    // and no operation removes one. The body comes and goes, so rb is tested
                    // wherever it is used.
                    auto* col = o->getComponent<eng::Collider>();
                    auto* rb = o->getComponent<eng::Rigidbody2D>();
                    switch (what) {
                        case 1:
                            scene.destroy(*o);
                            break;
                        case 2:
                            col->setEnabled(!col->enabled());
                            break;
                        case 3:
                            col->setIsTrigger(!col->isTrigger());
                            break;
                        case 4:
                            o->setLayer(rng() % 4);
                            break;
                        case 5:
                            if (rb) rb->setBodyType(bodyTypeAt(rng()));
                            break;
                        case 6:
                            // Removing the body leaves the collider in place, so pairs that are
                            // touching must survive or close properly while it changes owner.
                            if (rb)
                                scene.destroy(*rb);
                            else
                                o->addComponent<eng::Rigidbody2D>();
                            break;
                        case 7:
                            o->setActive(!o->activeSelf());
                            break;
                        case 8:
                            if (rb) rb->setVelocity({uniform(-8, 8), uniform(-8, 8)});
                            break;
                        case 9:
                            o->transform().setPosition({uniform(-3, 3), uniform(-2, 2), 0});
                            break;
                        case 10: {
                            // The scale can come close to 0, and one time in five x is negative,
                            // which mirrors the shape.
                            const float s = uniform(0.0f, 2.0f);
                            o->transform().setLocalScale({chance(20) ? -s : s, s, 1});
                            break;
                        }
                        case 11:
                            // pick may return o itself here, so a collider is sometimes paired
                            // with itself.
                            if (eng::Object* p = pick(); p && p->getComponent<eng::Collider>())
                                world.ignoreCollision(*col, *p->getComponent<eng::Collider>(),
                                                      chance(70));
                            break;
                        case 12:
                            if (eng::Object* p = pick(); p && rb && p != o) {
                                auto& j = o->addComponent<eng::HingeJoint2D>();
                                // Null when p has no body, which is also a state the joint has to
                                // cope with.
                                j.setConnectedBody(p->getComponent<eng::Rigidbody2D>());
                                j.setUseLimits(chance(50));
                                // The lower limit is drawn from 0 downwards and the upper from 0
                                // upwards, so they are never in the wrong order.
                                j.setLimits(uniform(-90, 0), uniform(0, 90));
                                if (chance(30)) j.setBreakForce(uniform(0, 50));
                            }
                            break;
                        case 13:
                            if (auto* j = o->getComponent<eng::HingeJoint2D>()) {
                                if (chance(50))
                                    j->setEnabled(!j->enabled());
                                else
                                    scene.destroy(*j);
                            }
                            break;
                        case 14:
                            // The new parent can be null, o itself or one of o's own descendants,
                            // so requests that would form a cycle are part of the mix.
                            o->setParent(chance(30) ? nullptr : pick(), chance(80));
                            break;
                    }
                }
                // Three operations fall between two steps, so one pair may be changed several
                // times before the world sees it.
                scene.frame(0.02f);
            }
            for (auto& r : things)
                if (r) scene.destroy(*r);
            // Destruction needs this frame to take effect and to deliver the last exits. The floor
            // is kept, so its pairs have to be closed from the other side.
            scene.frame(0.02f);
            EXPECT_EQ(world.touchingPairCount(), 0u);
        }
        if (reparent) continue;
        EXPECT_EQ(g_faults, 0) << "first: " << g_firstFault;
        int begun = 0;
        // A begin without an end raises no fault when it happens. It only shows here, as a count
        // that stays at 1.
        for (const auto& [pair, n] : open) {
            EXPECT_EQ(n, 0) << pair.first << " / " << pair.second;
            // Adds 1 for each balanced entry. Contact between two of the objects makes two
            // entries, one for each receiver.
            begun += n == 0;
        }
        EXPECT_GT(begun, 50);  // the mix did make many pairs
        g_open = nullptr;
    }
}

}  // namespace
