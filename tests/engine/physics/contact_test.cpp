// Contact and trigger callbacks: who gets them, how often, and when pairs end.
#include "tests/engine/physics/physics_fixture.h"

namespace {

using namespace physics_test;
using eng::BodyType;

// Each frame of 0.02 s runs one physics step, and a step reports a touching pair either as an
// enter or as a stay, never both. The expected logs also fix the order inside a pair: the zone
// hears first, then the mover. Making the mover a trigger as well must not change a single line.
TEST_F(PhysicsTest, TriggerBeginStayEndAgainstSolidAndAgainstTrigger) {
    struct Case {
        const char* name;
        bool moverIsTrigger;
    };
    for (const Case& c : {Case{"solid", false}, Case{"trigger", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        // A scene and log of its own for each case, so pairs left over from one case cannot show
        // up in the next.
        eng::Scene s;
        auto& w = s.addSystem<eng::PhysicsWorld>(s);
        auto& zone = s.createObject("zone");
        zone.addComponent<eng::BoxCollider2D>().setIsTrigger(true);
        zone.addComponent<ContactLog>().out = &log;
        auto& mover = s.createObject("mover");
        mover.transform().setPosition({0.2f, 0, 0});
        // Gravity is off so that the mover stays where it is put and only the velocity set below
        // can end the overlap.
        mover.addComponent<eng::Rigidbody2D>().setGravityScale(0);
        mover.addComponent<eng::CircleCollider2D>().setIsTrigger(c.moverIsTrigger);
        mover.addComponent<ContactLog>().out = &log;

        for (int i = 0; i < 3; ++i) s.frame(0.02f);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"zone.triggerEnter(mover)", "mover.triggerEnter(zone)",
                                            "zone.triggerStay(mover)", "mover.triggerStay(zone)",
                                            "zone.triggerStay(mover)", "mover.triggerStay(zone)"}));
        log.clear();
        // Contacts are brought up to date at the start of a step, from where the
        // previous step left the bodies: the step that moves it out still reports a stay.
        mover.getComponent<eng::Rigidbody2D>()->setVelocity({100, 0});
        // At 100 units per second the mover travels 2 units in a step, from x = 0.2 to 2.2. The
        // first step still reports a stay, the second finds it outside and reports the exit, and
        // the third must add nothing.
        for (int i = 0; i < 3; ++i) s.frame(0.02f);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"zone.triggerStay(mover)", "mover.triggerStay(zone)",
                                            "zone.triggerExit(mover)", "mover.triggerExit(zone)"}));
        EXPECT_EQ(w.touchingPairCount(), 0u);
    }
}

// Callbacks are counted per pair of colliders and not per pair of bodies. Both circles belong to
// the mover's body, yet the zone is told of each one under the name of the object that carries the
// collider.
TEST_F(PhysicsTest, StayComesOncePerStepForEachTouchingPair) {
    auto& zone = object("zone", {0, 0});
    box(zone, {4, 4}, true);
    recorder(zone);
    // One body, two colliders: two pairs with the zone, each reported once per step.
    auto& mover = object("mover", {0, 0});
    body(mover, BodyType::Dynamic, 0);
    circle(mover, 0.3f);
    auto& arm = object("arm", {1, 0}, &mover);
    circle(arm, 0.3f);
    // The first of the five steps gives the enter, so each pair is left with four stays.
    step(5);
    EXPECT_EQ(count("zone.triggerEnter(mover)"), 1);
    EXPECT_EQ(count("zone.triggerEnter(arm)"), 1);
    EXPECT_EQ(count("zone.triggerStay(mover)"), 4);
    EXPECT_EQ(count("zone.triggerStay(arm)"), 4);
}

// Runs the same overlap through several ways of taking a collider out of it. Each must give one
// exit to both sides and leave no pair behind, whether the change takes effect at once or at the
// end of the frame.
TEST_F(PhysicsTest, PairEndsOnceWhenAColliderLeavesPhysics) {
    // Destruction takes effect at the end of the frame: its step still reports a stay.
    struct Case {
        const char* name;
        void (*act)(eng::Scene&, eng::Object& mover, eng::PhysicsWorld&);
        // Stays the zone may still hear after act: 0 where the change is in force before the next
        // step, 1 where destruction waits for the end of that step's frame.
        int staysBeforeEnd;
    };
    const Case cases[] = {
        {"collider disabled",
         [](eng::Scene&, eng::Object& m, eng::PhysicsWorld&) {
             m.getComponent<eng::CircleCollider2D>()->setEnabled(false);
         },
         0},
        {"collider destroyed",
         [](eng::Scene& s, eng::Object& m, eng::PhysicsWorld&) {
             s.destroy(*m.getComponent<eng::CircleCollider2D>());
         },
         1},
        {"object destroyed",
         [](eng::Scene& s, eng::Object& m, eng::PhysicsWorld&) { s.destroy(m); }, 1},
        {"object deactivated",
         [](eng::Scene&, eng::Object& m, eng::PhysicsWorld&) { m.setActive(false); }, 0},
        {"body destroyed (collider goes static and meets nothing static)",
         [](eng::Scene& s, eng::Object& m, eng::PhysicsWorld&) {
             s.destroy(*m.getComponent<eng::Rigidbody2D>());
         },
         1},
        {"layer no longer meets the zone's",
         [](eng::Scene&, eng::Object& m, eng::PhysicsWorld& w) {
             // The zone is never given a layer, so this case counts on it being in layer 0. The
             // setting belongs to the world, which is one reason why each case builds a new one.
             w.setLayerCollision(0, 5, false);
             m.setLayer(5);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        eng::Scene s;
        auto& w = s.addSystem<eng::PhysicsWorld>(s);
        auto& zone = s.createObject("zone");
        zone.addComponent<eng::BoxCollider2D>().setIsTrigger(true);
        zone.addComponent<ContactLog>().out = &log;
        auto& mover = s.createObject("mover");
        mover.addComponent<eng::Rigidbody2D>().setGravityScale(0);
        mover.addComponent<eng::CircleCollider2D>();
        mover.addComponent<ContactLog>().out = &log;
        // The first frame gives the enter and the second a stay, so the pair is well established
        // before act runs. The mover has no gravity and no velocity, so nothing but act can part
        // the two.
        s.frame(0.02f);
        s.frame(0.02f);
        ASSERT_EQ(w.touchingPairCount(), 1u);
        log.clear();
        c.act(s, mover, w);
        // Three frames leave room for a delayed exit and would also reveal a second one.
        for (int i = 0; i < 3; ++i) s.frame(0.02f);
        EXPECT_EQ(std::count(log.begin(), log.end(), "zone.triggerExit(mover)"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "zone.triggerStay(mover)"), c.staysBeforeEnd);
        // The mover's exit is the last line of all: it arrives even when its own object was
        // destroyed or deactivated, and no callback follows it.
        EXPECT_EQ(log.back(), "mover.triggerExit(zone)");
        EXPECT_EQ(w.touchingPairCount(), 0u);
    }
}

// A collider on a child object reports to its own object and to the object holding the body, while
// the other side sees the child as the thing it hit. The stored collisions then show that each
// side gets the contact from its own point of view.
TEST_F(PhysicsTest, CollisionReportsTheOtherSideToColliderAndBodyObjects) {
    auto& floor = object("floor", {0, 0});
    box(floor, {10, 1});
    recorder(floor);
    auto& ball = object("ball", {0, 0.9f});
    auto& rb = body(ball);
    recorder(ball);
    auto& foot = object("foot", {0, 0.9f}, &ball);  // the collider sits below the body's object
    // The circle's lowest point is at 0.9 - 0.4 = 0.5, level with the top of the floor, so the
    // downward speed brings them into contact within the three steps.
    circle(foot, 0.4f);
    auto& footLog = recorder(foot);
    rb.setVelocity({0, -2});
    step(3);

    EXPECT_EQ(count("foot.collisionEnter(floor)"), 1);
    EXPECT_EQ(count("ball.collisionEnter(floor)"), 1);
    EXPECT_EQ(count("floor.collisionEnter(foot)"), 1);
    ASSERT_FALSE(footLog.collisions.empty());
    const eng::Collision& hit = footLog.collisions.front();
    EXPECT_EQ(hit.collider, floor.getComponent<eng::BoxCollider2D>());
    // The floor has a collider but no body, so the other side's body is null here and callers must
    // check it before use.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.object, &floor);
    EXPECT_EQ(hit.ownCollider, foot.getComponent<eng::CircleCollider2D>());
    ASSERT_GE(hit.pointCount, 1);
    EXPECT_GT(hit.contacts()[0].normal.y, 0.9f);  // from the floor towards the ball
    EXPECT_NEAR(hit.contacts()[0].point.y, 0.5f, 0.05f);
    // This is the other side's velocity minus one's own: the floor's 0 minus the ball's -2 gives
    // about +2.
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);  // the floor comes up at the falling ball

    // Seen from the floor the normal is turned round, and the body is the ball's even though the
    // collider it touched belongs to the foot.
    const auto& floorSide = floor.getComponent<ContactLog>()->collisions.front();
    EXPECT_EQ(floorSide.rigidbody, &rb);
    EXPECT_LT(floorSide.contacts()[0].normal.y, -0.9f);
}

// Changing the trigger flag of a touching collider must close the pair under its old kind before
// opening it under the new one. Otherwise a listener would be left with a collision that never
// ends.
TEST_F(PhysicsTest, TriggerFlagChangeEndsTheCollisionAndBeginsAnOverlap) {
    auto& floor = object("floor", {0, 0});
    auto& floorBox = box(floor, {10, 1});
    recorder(floor);
    // The ball's underside starts at 0.95 - 0.5 = 0.45, slightly inside the floor's top at 0.5, so
    // they touch from the first step.
    auto& ball = object("ball", {0, 0.95f});
    body(ball);
    circle(ball, 0.5f);
    step(10);
    ASSERT_GT(count("floor.collisionStay(ball)"), 0);
    events.clear();
    floorBox.setIsTrigger(true);
    // One step carries both events, exit first. Only the floor has a recorder, so there are two
    // lines and not four.
    step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"floor.collisionExit(ball)", "floor.triggerEnter(ball)"}));
    step(60);
    EXPECT_LT(ball.transform().position().y, -2.0f);  // fell through
}

// Builds the same scene twice and compares the whole logs. Objects may lie at other addresses in
// the second run, so an order that depended on pointers could show up as a difference.
TEST_F(PhysicsTest, CallbackOrderRepeatsExactly) {
    auto run = [] {
        std::vector<std::string> log;
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& floor = s.createObject("floor");
        floor.addComponent<eng::BoxCollider2D>().setSize({20, 1});
        floor.addComponent<ContactLog>().out = &log;
        auto& zone = s.createObject("zone");
        zone.transform().setPosition({0, 2, 0});
        zone.addComponent<eng::BoxCollider2D>().setSize({20, 1});
        zone.getComponent<eng::BoxCollider2D>()->setIsTrigger(true);
        zone.addComponent<ContactLog>().out = &log;
        for (int i = 0; i < 6; ++i) {
            auto& b = s.createObject("b" + std::to_string(i));
            // Neighbours are 0.7 apart and 0.6 wide, so they start clear of each other. Each
            // starts 0.3 higher than the last, which spreads their arrivals at the zone and the
            // floor over many steps.
            b.transform().setPosition({i * 0.7f - 2, 3.0f + i * 0.3f, 0});
            b.addComponent<eng::Rigidbody2D>();
            b.addComponent<eng::CircleCollider2D>().setRadius(0.3f);
            b.addComponent<ContactLog>().out = &log;
        }
        for (int i = 0; i < 120; ++i) s.frame(0.02f);
        return log;
    };
    const auto first = run();
    // Guards the comparison below, which two empty logs would pass as well.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, run());
}

TEST_F(PhysicsTest, CallbackMayDestroyAndDisableOthersSafely) {
    // A trigger that switches off every collider it touches, inside its own callback.
    struct Killer : eng::Component {
        ENG_COMPONENT(Killer)
      public:
        void onTriggerEnter(eng::Collider& other) override {
            // Disabling acts at once, while the destruction waits for the end of the frame, so the
            // other collider goes out of use while the step is still handing out callbacks.
            other.setEnabled(false);
            scene().destroy(other.object());
        }
    };
    auto& zone = object("zone", {0, 0});
    box(zone, {6, 1}, true);
    zone.addComponent<Killer>();
    recorder(zone);
    // Centres run from x = -1.5 to 1.5, all inside the 6 wide zone, so the four enters fall in the
    // same step and the later ones are delivered after earlier callbacks have already removed
    // objects.
    for (int i = 0; i < 4; ++i) {
        auto& b = object("b" + std::to_string(i), {i - 1.5f, 0.2f});
        body(b, BodyType::Dynamic, 0);
        circle(b, 0.3f);
    }
    step(3);
    EXPECT_EQ(count("zone.triggerEnter(b0)"), 1);
    // The exit must still come for an object that the zone itself removed.
    EXPECT_EQ(count("zone.triggerExit(b3)"), 1);
    EXPECT_EQ(world.touchingPairCount(), 0u);
    EXPECT_EQ(scene.findObjectsOfType<eng::CircleCollider2D>().size(), 0u);
}

// A pair belongs to its two colliders, so a change of body behind one of them must not end it as
// long as they still touch at the next step.
TEST_F(PhysicsTest, ContactGoesOnThroughABodyChangeThatKeepsItTouching) {
    struct Case {
        const char* name;
        void (*act)(eng::Scene&, eng::Object& weapon);
    };
    const Case cases[] = {
        {"weapon loses its own body and joins the hand's",
         [](eng::Scene& s, eng::Object& w) { s.destroy(*w.getComponent<eng::Rigidbody2D>()); }},
        {"weapon body made kinematic",
         [](eng::Scene&, eng::Object& w) {
             w.getComponent<eng::Rigidbody2D>()->setBodyType(BodyType::Kinematic);
         }},
        {"collider switched off and on between steps",
         [](eng::Scene&, eng::Object& w) {
             auto* c = w.getComponent<eng::BoxCollider2D>();
             // No step runs between the two calls, so the world never sees the collider missing.
             // Left off until the next step, it would end the pair.
             c->setEnabled(false);
             c->setEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& enemy = s.createObject("enemy");
        enemy.addComponent<eng::Rigidbody2D>().setGravityScale(0);
        enemy.addComponent<eng::CircleCollider2D>();
        enemy.addComponent<ContactLog>().out = &log;
        auto& hand = s.createObject("hand");
        hand.transform().setPosition({-2, 0, 0});
        // A kinematic hand is not pulled down by gravity, so the weapon stays in place when its
        // collider passes to the hand's body.
        hand.addComponent<eng::Rigidbody2D>().setBodyType(BodyType::Kinematic);
        auto& weapon = s.createObject("weapon", &hand);
        weapon.transform().setPosition({0.8f, 0, 0});
        weapon.addComponent<eng::Rigidbody2D>().setGravityScale(0);
        weapon.addComponent<eng::BoxCollider2D>().setIsTrigger(true);
        s.frame(0.02f);
        ASSERT_EQ(log, (std::vector<std::string>{"enemy.triggerEnter(weapon)"}));
        c.act(s, weapon);
        // A destroyed body goes at the end of the first of these frames, so the stays cover steps
        // on both sides of the change.
        for (int i = 0; i < 3; ++i) s.frame(0.02f);
        EXPECT_EQ(std::count(log.begin(), log.end(), "enemy.triggerStay(weapon)"), 3);
        // One enter from before the change plus three stays makes four lines.
        EXPECT_EQ(log.size(), 4u);  // no end and no second begin
    }
}

// A sleeping body does not move, so the overlap has to be found because the zone is new and not
// because the ball went anywhere.
TEST_F(PhysicsTest, RestingBodyMeetsATriggerThatAppearsAroundIt) {
    auto& floor = object("floor", {0, 0});
    box(floor, {10, 1});
    auto& ball = object("ball", {0, 1});
    auto& rb = body(ball);
    circle(ball, 0.5f);
    recorder(ball);
    step(150);
    // If the ball were still awake, the enter below would prove nothing about sleeping bodies.
    ASSERT_FALSE(rb.isAwake());  // settled and asleep
    events.clear();
    auto& zone = object("zone", {0, 1});
    box(zone, {3, 3}, true);
    step();
    EXPECT_EQ(count("ball.triggerEnter(zone)"), 1);
}

/// At its first stay, gives `to` a recorder of its own.
struct GivesARecorder : eng::Component {
    ENG_COMPONENT(GivesARecorder)
  public:
    std::vector<std::string>* out = nullptr;
    eng::Object* to = nullptr;
    void onCollisionStay(const eng::Collision&) override { give(); }
    void onTriggerStay(eng::Collider&) override { give(); }
    // Clears the target after the first call, since a second recorder on the same object would
    // write every line twice.
    void give() {
        if (!to) return;
        to->addComponent<ContactLog>().out = out;
        to = nullptr;
    }
};

TEST_F(PhysicsTest, StaysReachTheBodysObjectAndAListenerTheOtherSideJustAdded) {
    // The arm's collider sits below the body's object, which hears for it; the ground
    // (the pair's first side) gives the arm a recorder in its first stay, which the arm's
    // side of that same stay must reach.
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        std::vector<std::string> log;
        eng::Scene s;
        s.addSystem<eng::PhysicsWorld>(s);
        auto& ground = s.createObject("ground");
        ground.addComponent<eng::BoxCollider2D>().setSize({10, 1});
        ground.getComponent<eng::BoxCollider2D>()->setIsTrigger(trigger);
        auto& mover = s.createObject("mover");
        mover.transform().setPosition({0, 0.95f, 0});
        // Without gravity in the trigger case the mover stays in the overlap, where it would
        // otherwise fall through the ground.
        mover.addComponent<eng::Rigidbody2D>().setGravityScale(trigger ? 0 : 1);
        mover.addComponent<ContactLog>().out = &log;
        auto& arm = s.createObject("arm", &mover);
        arm.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
        auto& giver = ground.addComponent<GivesARecorder>();
        giver.out = &log;
        giver.to = &arm;

        s.frame(0.02f);
        const std::string kind = trigger ? "trigger" : "collision";
        // The arm has no recorder yet, so the enter is heard only through the body's object.
        EXPECT_EQ(log, (std::vector<std::string>{"mover." + kind + "Enter(ground)"}));
        log.clear();
        // The ground's stay adds the arm's recorder in the middle of delivery. Listeners must
        // therefore be looked up when each side is called, and the collider's own object is told
        // before the body's.
        s.frame(0.02f);
        EXPECT_EQ(log, (std::vector<std::string>{"arm." + kind + "Stay(ground)",
                                                 "mover." + kind + "Stay(ground)"}));
    }
}

}  // namespace

