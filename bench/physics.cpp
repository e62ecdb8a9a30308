// 11-limb rag dolls with hinge limits on a floor, flung now and then like fighters, in
// worlds of 2, 10 and 20 dolls: stepped through the engine's physics layer (contact
// callbacks delivered to a component on every limb) and, side by side in the same run,
// as the same world built directly in Box2D whose own contact listener and contact list
// hand over the same begins, stays and ends. The ratio is the engine's time over Box2D's.
// Then the engine world runs 100,000 steps to show that its memory does not grow.
//
// `--once N` runs the worlds of N dolls once and skips the rest, for instruction counts:
//   valgrind --tool=callgrind --callgrind-out-file=cg.out bench_physics --once 10
//   callgrind_annotate --inclusive=yes cg.out | grep -E 'EngineWorld::run|RawWorld::run'
#include <box2d/box2d.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace {

constexpr int kSteps = 3000;
constexpr float kDt = 0.02f;
constexpr int kFlingEvery = 25;
constexpr int kVelocityIterations = eng::WorldDef{}.velocityIterations;
constexpr int kPositionIterations = eng::WorldDef{}.positionIterations;

struct Limb {
    const char* name;
    int parent;  // index of the limb it hangs on; -1 for the chest
    float x, y;  // centre, relative to the doll's feet
    float w, h;
    float pinX, pinY;  // the hinge, same frame
    float lower, upper;
};

// Parents come before their children.
constexpr Limb kLimbs[] = {
    {"Chest", -1, 0, 1.6f, 0.4f, 0.6f, 0, 0, 0, 0},
    {"Hip", 0, 0, 1.15f, 0.35f, 0.3f, 0, 1.3f, -20, 20},
    {"Head", 0, 0, 2.1f, 0.3f, 0.3f, 0, 1.92f, -30, 30},
    {"UpperArm_L", 0, -0.3f, 1.6f, 0.12f, 0.4f, -0.3f, 1.8f, -90, 90},
    {"LowerArm_L", 3, -0.3f, 1.2f, 0.1f, 0.4f, -0.3f, 1.4f, -120, 0},
    {"UpperArm_R", 0, 0.3f, 1.6f, 0.12f, 0.4f, 0.3f, 1.8f, -90, 90},
    {"LowerArm_R", 5, 0.3f, 1.2f, 0.1f, 0.4f, 0.3f, 1.4f, 0, 120},
    {"Thigh_L", 1, -0.1f, 0.78f, 0.14f, 0.45f, -0.1f, 1.0f, -60, 60},
    {"Shin_L", 7, -0.1f, 0.3f, 0.12f, 0.45f, -0.1f, 0.55f, 0, 120},
    {"Thigh_R", 1, 0.1f, 0.78f, 0.14f, 0.45f, 0.1f, 1.0f, -60, 60},
    {"Shin_R", 9, 0.1f, 0.3f, 0.12f, 0.45f, 0.1f, 0.55f, -120, 0},
};
constexpr int kLimbCount = sizeof(kLimbs) / sizeof(kLimbs[0]);

float dollX(int d) {
    return -7.5f + 1.6f * d;
}
b2Vec2 fling(int d, int step) {
    const float side = ((d + step / kFlingEvery) % 2) ? 4.0f : -4.0f;
    return {side, 7.0f};
}

// ---- Through the engine ----

/// What both worlds count: one per report and one per contact point handed over.
long long calls = 0;

struct ContactCounter : eng::Component {
    ENG_COMPONENT(ContactCounter)
  public:
    void onCollisionEnter(const eng::Collision& c) override { calls += c.pointCount + 1; }
    void onCollisionStay(const eng::Collision& c) override { calls += c.pointCount + 1; }
    void onCollisionExit(const eng::Collision&) override { ++calls; }
    void onTriggerEnter(eng::Collider&) override { ++calls; }
};

struct EngineWorld {
    int dolls;
    eng::Scene scene;
    std::vector<eng::Rigidbody2D*> chests;

    explicit EngineWorld(int n) : dolls(n) {
        auto& world = scene.addSystem<eng::PhysicsWorld>(scene);
        auto& floor = scene.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<eng::BoxCollider2D>().setSize({80, 1});  // wide enough for 20 dolls
        for (int d = 0; d < dolls; ++d) {
            eng::Object* limbs[kLimbCount];
            std::vector<eng::Collider*> colliders;
            for (int i = 0; i < kLimbCount; ++i) {
                const Limb& l = kLimbs[i];
                eng::Object* parent = l.parent < 0 ? nullptr : limbs[l.parent];
                eng::Object& o = scene.createObject(l.name, parent);
                o.transform().setPosition({dollX(d) + l.x, l.y, 0});
                auto& rb = o.addComponent<eng::Rigidbody2D>();
                auto& box = o.addComponent<eng::BoxCollider2D>();
                box.setSize({l.w, l.h});
                o.addComponent<ContactCounter>();
                if (parent) {
                    auto& hinge = o.addComponent<eng::HingeJoint2D>();
                    hinge.setConnectedBody(parent->getComponent<eng::Rigidbody2D>());
                    hinge.setAnchor({l.pinX - l.x, l.pinY - l.y});
                    hinge.setUseLimits(true);
                    hinge.setLimits(l.lower, l.upper);
                } else {
                    chests.push_back(&rb);
                }
                colliders.push_back(&box);
                limbs[i] = &o;
            }
            // As a fighter's own-collision removal does: its limbs never meet each other.
            for (auto* a : colliders)
                for (auto* b : colliders) world.ignoreCollision(*a, *b);
        }
    }
    __attribute__((noinline)) void run(int steps, int from = 0) {
        for (int s = from; s < from + steps; ++s) {
            if (s % kFlingEvery == 0)
                for (int d = 0; d < dolls; ++d) {
                    const b2Vec2 v = fling(d, s);
                    chests[d]->setVelocity({v.x, v.y});
                }
            scene.frame(kDt);
        }
    }
};

// ---- Directly in Box2D ----

/// Each limb of a pair hears of it, as the engine's callbacks reach each limb's component
/// (the floor has none), with the contact points worked out for it.
struct RawListener final : b2ContactListener {
    static int limbs(const b2Contact* c) {
        return (c->GetFixtureA()->GetBody()->GetType() == b2_dynamicBody) +
               (c->GetFixtureB()->GetBody()->GetType() == b2_dynamicBody);
    }
    static void report(b2Contact* c) {
        for (int i = limbs(c); i > 0; --i) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            calls += c->GetManifold()->pointCount + 1;
        }
    }
    void BeginContact(b2Contact* c) override { report(c); }
    void EndContact(b2Contact* c) override { calls += limbs(c); }
};

struct RawWorld {
    int dolls;
    b2World world{b2Vec2(0, -9.81f)};
    RawListener listener;
    std::vector<b2Body*> chests;

    explicit RawWorld(int n) : dolls(n) {
        world.SetContactListener(&listener);
        b2BodyDef fd;
        fd.position.Set(0, -0.5f);
        b2Body* floor = world.CreateBody(&fd);
        b2PolygonShape fs;
        fs.SetAsBox(40, 0.5f);
        floor->CreateFixture(&fs, 0);
        for (int d = 0; d < dolls; ++d) {
            b2Body* bodies[kLimbCount];
            for (int i = 0; i < kLimbCount; ++i) {
                const Limb& l = kLimbs[i];
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.position.Set(dollX(d) + l.x, l.y);
                bd.angularDamping = 0.05f;
                b2Body* b = world.CreateBody(&bd);
                b2PolygonShape s;
                s.SetAsBox(l.w / 2, l.h / 2);
                b2FixtureDef f;
                f.shape = &s;
                f.density = 1;
                f.friction = 0.4f;
                f.filter.groupIndex = static_cast<int16>(-(d + 1));
                b->CreateFixture(&f);
                if (l.parent >= 0) {
                    b2RevoluteJointDef j;
                    j.Initialize(bodies[l.parent], b, b2Vec2(dollX(d) + l.pinX, l.pinY));
                    j.enableLimit = true;
                    j.lowerAngle = l.lower * b2_pi / 180;
                    j.upperAngle = l.upper * b2_pi / 180;
                    world.CreateJoint(&j);
                } else {
                    chests.push_back(b);
                }
                bodies[i] = b;
            }
        }
    }
    __attribute__((noinline)) void run(int steps) {
        for (int s = 0; s < steps; ++s) {
            if (s % kFlingEvery == 0)
                for (int d = 0; d < dolls; ++d) chests[d]->SetLinearVelocity(fling(d, s));
            world.Step(kDt, kVelocityIterations, kPositionIterations);
            // Stays: every pair still touching after the step.
            for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
                if (c->IsTouching()) RawListener::report(c);
        }
    }
};

template <class F>
double millis(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    eng::log::LogCapture quiet;  // a bench prints only its figures
    int once = 0;                // the doll count of a single run
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--once") == 0) once = std::atoi(argv[i + 1]);
    for (int dolls : {2, 10, 20}) {
        if (once && dolls != once) continue;
        double engine = 1e300, raw = 1e300;
        long long engineCalls = 0, rawCalls = 0;
        for (int round = 0; round < (once ? 1 : 3); ++round) {
            {
                auto w = std::make_unique<RawWorld>(dolls);
                calls = 0;
                raw = std::min(raw, millis([&] { w->run(kSteps); }));
                rawCalls = calls;
            }
            {
                auto w = std::make_unique<EngineWorld>(dolls);
                calls = 0;
                engine = std::min(engine, millis([&] { w->run(kSteps); }));
                engineCalls = calls;
            }
        }
        std::printf("bench physics_ragdolls_%d_engine: %.1f ms\n", dolls, engine);
        std::printf("bench physics_ragdolls_%d_box2d: %.1f ms\n", dolls, raw);
        std::printf("bench physics_ragdolls_%d_ratio: %.3f x\n", dolls, engine / raw);
        std::fprintf(stderr, "%d dolls: contact reports engine %lld, box2d %lld\n", dolls,
                     engineCalls, rawCalls);
    }
    if (once) return 0;

    EngineWorld w(10);
    w.run(1000);  // past start-up: contacts, pairs and buffers at their working sizes
    const size_t before = mallinfo2().uordblks;
    w.run(100000, 1000);
    const size_t after = mallinfo2().uordblks;
    std::printf("bench physics_memory_growth_100k_steps: %.3f MB\n",
                (static_cast<double>(after) - static_cast<double>(before)) / (1024.0 * 1024.0));
    return 0;
}
