// Each hazard's motion and timing on a scene of a few objects built by code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "modes/hazards/chain_ax.h"
#include "modes/hazards/nails.h"
#include "modes/hazards/saw.h"
#include "modes/hazards/trap_fire.h"
#include "modes/hazards/trap_gun.h"

namespace {

// Each test gets its own empty scene and steps it by hand with fixed frame times, so expected
// times can be counted in frames. Physics is added only by the tests that call physics().
class Hazards : public ::testing::Test {
  protected:
    // The position is set after the parent is given and is in world space, so a child lands at p
    // wherever its parent stands.
    eng::Object& at(const char* name, eng::Vec2 p, eng::Object* parent = nullptr) {
        eng::Object& o = scene.createObject(name, parent);
        o.transform().setPosition({p.x, p.y, 0});
        return o;
    }
    eng::PhysicsWorld& physics() {
        auto& w = scene.addSystem<eng::PhysicsWorld>(scene);
        // Without gravity a shot keeps its height and a body's velocity changes only through what
        // the test or the hazard does to it.
        w.setGravity({0, 0});
        return w;
    }
    eng::Scene scene;
};

// Burning [0, 2), out [2, 3), burning [3, 5), ... sampled at the end of each frame.
TEST_F(Hazards, FlameBurnsAndGoesOutInTurn) {
    eng::Object& jet = at("Jet", {0, 0});
    eng::Object& fire = at("Fire", {0, 1}, &jet);
    auto& f = jet.addComponent<TrapFire>();
    f.Fire = &fire;
    f.TimeToActive = 2;
    f.TimeToHide = 1;
    fire.setActive(false);  // shown when the jet starts
    // Quarter seconds are exact in binary, so the samples fall right on the switching times: at
    // 2.0 s the remainder is 2 and the flame is out, at 3.0 s it is 0 and the flame burns again.
    // Forty frames cover three full rounds and one second more.
    for (int k = 1; k <= 40; ++k) {
        scene.frame(0.25f);
        const double t = 0.25 * k;
        ASSERT_EQ(fire.activeSelf(), std::fmod(t, 3.0) < 2.0) << "at " << t << " s";
    }
    EXPECT_EQ(f.CloneTime, 2);
}

TEST_F(Hazards, GunFiresOnItsIntervalFromItsMuzzle) {
    physics();
    // The shot to copy lives in a store scene that is not stepped here; what flies in the stepped
    // scene are the gun's own copies, added as its children.
    eng::Scene store(eng::Scene::Kind::TemplateStore);
    eng::Object& shot = store.createObject("Shot");
    shot.addComponent<eng::Rigidbody2D>();
    shot.addComponent<eng::CircleCollider2D>().setIsTrigger(true);
    // Longer than the 10 s of a case, so no shot ends meanwhile and a growing child count is a
    // sure sign of a new one.
    shot.addComponent<TrapBullet>().timeToDestroy = 20;

    struct Case {
        const char* name;
        eng::Vec3 gunTurn;
        float muzzleX;  // world x of the muzzle
        float flies;    // sign of the shots' x velocity
    };
    // Half a turn about y carries the muzzle's local x of 1.5 to -1.5 and leaves its height at 2 +
    // 0.25. The shots must follow the turn as well.
    for (const Case& c : {Case{"facing right", {0, 0, 0}, 1.5f, 1},
                          Case{"mirrored, facing left", {0, 180, 0}, -1.5f, -1}}) {
        SCOPED_TRACE(c.name);
        eng::Object& gun = at("Gun", {0, 2});
        gun.transform().setLocalEulerAngles(c.gunTurn);
        eng::Object& muzzle = scene.createObject("FirePoint", &gun);
        muzzle.transform().setLocalPosition({1.5f, 0.25f, 0});
        auto& g = gun.addComponent<TrapGun>();
        g.FirePoint = &muzzle;
        g.prefab = &shot;
        g.timeToFire = 3;

        std::vector<double> shots;
        for (int k = 1; k <= 40; ++k) {
            const size_t before = gun.children().size();
            scene.frame(0.25f);
            if (gun.children().size() > before) {
                shots.push_back(0.25 * k);
                const eng::Transform& s = gun.children().back()->transform();
                // A new shot is still at the muzzle when its first frame ends, so its place can be
                // checked exactly there.
                EXPECT_NEAR(s.position().x, c.muzzleX, 1e-4);
                EXPECT_NEAR(s.position().y, 2.25f, 1e-4);
            }
        }
        EXPECT_EQ(shots, (std::vector<double>{3, 6, 9}));
        const eng::Object* first = gun.children()[1];  // after the muzzle
        // Fired at 3 s and looked at after 10 s. Multiplying by the sign lets one bound serve both
        // directions.
        EXPECT_GT(first->transform().position().x * c.flies, 10) << "flown for 7 s";
        EXPECT_EQ(g.cloneTime, 3);
        scene.destroy(gun);
        scene.frame(0.25f);
    }
}

TEST_F(Hazards, BulletEndsAtTheFirstSolidThing) {
    physics();
    struct Case {
        const char* name;
        bool wall, trigger;
        bool goneAfter1s;
    };
    // At speed 5 the bullet needs about 0.4 s to reach the wall, well inside the first second. The
    // trigger case shows that touching a collider is not enough to end it: the collider must be
    // solid.
    for (const Case& c : {Case{"a wall in the way", true, false, true},
                          Case{"a trigger area in the way", true, true, false},
                          Case{"nothing in the way", false, false, false}}) {
        SCOPED_TRACE(c.name);
        eng::Object* wall = nullptr;
        if (c.wall) {
            wall = &at("Wall", {2, 0});
            wall->addComponent<eng::BoxCollider2D>().setIsTrigger(c.trigger);
        }
        eng::Object& b = at("Bullet", {0, 0});
        b.addComponent<eng::Rigidbody2D>();
        b.addComponent<eng::CircleCollider2D>().setIsTrigger(true);
        auto& bullet = b.addComponent<TrapBullet>();
        bullet.speed = 5;
        bullet.timeToDestroy = 2;
        // The reference turns false once the object is destroyed, so it can still be asked when
        // the bullet may be gone.
        eng::Ref<eng::Object> ref(&b);
        for (int i = 0; i < 50; ++i) scene.frame(0.02f);
        EXPECT_EQ(!ref, c.goneAfter1s);
        if (ref) {
            // One second at speed 5 brings a bullet that was not stopped to about 5, beyond the
            // wall's place at 2.
            EXPECT_GT(ref->transform().position().x, 4.5f);
        }
        // These 55 frames bring the total to 2.1 s, just past the bullet's 2 s.
        for (int i = 0; i < 55; ++i) scene.frame(0.02f);
        EXPECT_FALSE(ref) << "ended by its time";
        if (wall) scene.destroy(*wall);
        scene.frame(0.02f);
    }
}

// The rectangle (0, 0) (10, 0) (10, 5) (0, 5), the saw starting at (0.5, 0.5).
TEST_F(Hazards, SawsGoRoundTheirCornersInOrder) {
    for (bool four : {true, false}) {
        SCOPED_TRACE(four ? "Saw" : "Saw2");
        eng::Object& track = scene.createObject("Track");
        std::vector<eng::Object*> c;
        for (eng::Vec2 p : {eng::Vec2{0, 0}, {10, 0}, {10, 5}, {0, 5}})
            c.push_back(&at("Corner", p, &track));
        eng::Object& blade = at("Saw", {0.5f, 0.5f}, &track);
        // Both saws are followed through their common base, so the checks below are the same for
        // four named corners and for a list.
        SawPath* saw = nullptr;
        if (four) {
            auto& s = blade.addComponent<Saw>();
            s.Point1 = c[0], s.Point2 = c[1], s.Point3 = c[2], s.Point4 = c[3];
            saw = &s;
        } else {
            auto& s = blade.addComponent<Saw2>();
            for (eng::Object* o : c) s.Point.emplace_back(o);
            saw = &s;
        }
        saw->speed = 2;

        // The saw starts close enough to the first corner to count as there, so the target moves
        // on to the second within this frame, while the frame's step still heads for the first.
        scene.frame(0.1f);
        EXPECT_EQ(saw->test.get(), c[1]) << "already at the first corner";
        // The step of 0.5 runs along the diagonal towards (0, 0), so each axis loses 0.5 / √2,
        // about 0.354.
        const float d = 0.5f / std::sqrt(2.0f);
        EXPECT_NEAR(blade.transform().position().x, 0.5f - d, 1e-5) << "but still went for it";
        EXPECT_NEAR(blade.transform().position().y, 0.5f - d, 1e-5);
        EXPECT_NEAR(blade.transform().localEulerAngles().z, -20, 1e-4) << "clockwise";

        std::vector<eng::Object*> targets{c[1]};
        // 150 steps of 0.5 make 75 units on a track 30 units round. The saw turns near a corner
        // and not exactly on it, hence the margin of one unit around the rectangle.
        for (int i = 0; i < 150; ++i) {  // 15 s, two and a half rounds
            const eng::Vec3 before = blade.transform().position();
            scene.frame(0.1f);
            const eng::Vec3 after = blade.transform().position();
            ASSERT_NEAR((after - before).length(), 0.5f, 1e-4) << "5 units per second";
            ASSERT_GT(after.x, -1.0f);
            ASSERT_LT(after.x, 11.0f);
            ASSERT_GT(after.y, -1.0f);
            ASSERT_LT(after.y, 6.0f);
            if (saw->test.get() != targets.back()) targets.push_back(saw->test.get());
        }
        // Cuts off what comes after ten targets but adds nothing, so a saw that reached too few
        // corners still fails the comparison.
        targets.resize(std::min<size_t>(targets.size(), 10));
        EXPECT_EQ(targets, (std::vector<eng::Object*>{c[1], c[2], c[3], c[0], c[1], c[2], c[3],
                                                      c[0], c[1], c[2]}));
        scene.destroy(track);
        scene.frame(0.1f);
    }
}

TEST_F(Hazards, SawStandingOnItsTargetStaysPut) {
    eng::Object& corner = at("Corner", {3, 2});
    eng::Object& blade = at("Saw", {3, 2});
    auto& saw = blade.addComponent<Saw2>();
    saw.Point.emplace_back(&corner);  // its only corner: always its own target
    for (int i = 0; i < 30; ++i) scene.frame(0.1f);
    // The way to the target has zero length here. Exact equality catches any drift, and a NaN from
    // dividing by that length would fail it too.
    EXPECT_EQ(blade.transform().position(), (eng::Vec3{3, 2, 0}));
    EXPECT_EQ(saw.pos, (eng::Vec2{0, 0}));
}

// Two corners in the saw's unit cell: the four-corner saw takes the first match, the
// other the last.
TEST_F(Hazards, SawsDifferInWhichCornerMatchWins) {
    // The first and third corners both match the saw's start. Taking the first match leads on to
    // the second corner, taking the last leads on to the fourth.
    std::vector<eng::Object*> c;
    for (eng::Vec2 p : {eng::Vec2{0, 0}, {10, 0}, {0.4f, 0.3f}, {0, 5}}) c.push_back(&at("C", p));
    auto& four = at("Saw", {0.5f, 0.5f}).addComponent<Saw>();
    four.Point1 = c[0], four.Point2 = c[1], four.Point3 = c[2], four.Point4 = c[3];
    auto& many = at("Saw2", {0.5f, 0.5f}).addComponent<Saw2>();
    for (eng::Object* o : c) many.Point.emplace_back(o);
    scene.frame(0.1f);
    EXPECT_EQ(four.test.get(), c[1]);
    EXPECT_EQ(many.test.get(), c[3]);
}

// Frames of 1/8 s keep every position exact: the strips turn at the first step past a
// bound, so they reach one step beyond the nearer bound.
TEST_F(Hazards, NailStripsPokeOutAndBack) {
    struct Case {
        int type;
        bool vertical;
        float firstStep;
        std::vector<float> turns;  // positions on the moving axis where the strip turns
    };
    // Type 1 starts at 3, steps to 2.875, which is past its bound of 3, climbs to 5 and comes back
    // to 2.875. Type 3 runs from 3 down to 1 and back up to 3.125. Types 0 and 5 lie outside the
    // moving kinds and must stand still, so their list of turns is empty.
    const Case cases[] = {
        {1, true, -0.125f, {2.875f, 5, 2.875f, 5}},
        {2, false, -0.125f, {2.875f, 5, 2.875f, 5}},
        {3, false, -0.125f, {1, 3.125f, 1, 3.125f}},
        {4, true, -0.125f, {1, 3.125f, 1, 3.125f}},
        {0, true, 0, {}},
        {5, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typeNail " + std::to_string(c.type));
        eng::Object& strip = at("Nails", {3, 3});
        auto& nails = strip.addComponent<Nails>();
        nails.typeNail = c.type;
        auto along = [&] {
            const eng::Vec3 p = strip.transform().position();
            return c.vertical ? p.y : p.x;
        };
        auto across = [&] {
            const eng::Vec3 p = strip.transform().position();
            return c.vertical ? p.x : p.y;
        };
        scene.frame(0.125f);
        EXPECT_EQ(along() - 3, c.firstStep);
        std::vector<float> turns;
        // A strip that stands still keeps a direction of 0, so the product below never goes
        // negative and no turn is recorded.
        float last = along(), direction = c.firstStep;
        for (int i = 0; i < 80; ++i) {  // 10 s
            scene.frame(0.125f);
            const float step = along() - last;
            ASSERT_EQ(std::abs(step), c.type >= 1 && c.type <= 4 ? 0.125f : 0);
            // Opposite signs mean the strip turned between the two steps, and last still holds the
            // place where it did: a step of -0.125 to 2.875 followed by one of +0.125 records
            // 2.875.
            if (step * direction < 0) turns.push_back(last);
            if (step != 0) direction = step;
            last = along();
            ASSERT_EQ(across(), 3);
        }
        // Types 1 and 2 turn a fifth time within the 10 s; only as many turns as the case lists
        // are compared.
        turns.resize(std::min(turns.size(), c.turns.size()));
        EXPECT_EQ(turns, c.turns);
        scene.destroy(strip);
        scene.frame(0.125f);
    }
}

// A free body of mass 1 without drag: each push shows as a step in its velocity, the
// frame after the push (one physics step of 0.02 s a frame).
std::vector<std::pair<int, float>> axePushes(eng::Scene& scene, float x, float speed, float force,
                                            float interval, int frames) {
    eng::Object& axe = scene.createObject("Axe");
    axe.transform().setPosition({x, 0, 0});
    auto& body = axe.addComponent<eng::Rigidbody2D>();
    body.setAngularDrag(0);
    body.setVelocity({speed, 0});
    auto& a = axe.addComponent<ChainAx>();
    a.rigi = body;
    a.force = force;
    a.timeToChange = interval;
    std::vector<std::pair<int, float>> pushes;
    float v = speed;
    for (int k = 1; k <= frames; ++k) {
        scene.frame(0.02f);
        // The threshold lies far below the smallest push expected, 0.002, and above rounding
        // noise. Each entry pairs the frame number, counted from 1, with the gain in velocity.
        if (std::abs(body.velocity().x - v) > 1e-5f) pushes.emplace_back(k, body.velocity().x - v);
        v = body.velocity().x;
    }
    EXPECT_EQ(a.test, (eng::Vec2{10, 0}));
    scene.destroy(axe);
    scene.frame(0.02f);
    return pushes;
}

TEST_F(Hazards, ChainedAxeIsPushedRightOfZeroOnly) {
    physics();
    auto expectPushes = [](const std::vector<std::pair<int, float>>& got,
                           const std::vector<std::pair<int, float>>& want) {
        // A failed assertion leaves only this lambda, which is enough to keep the loop from
        // reading past the shorter list. The tolerance is a thousandth of the wanted push, so it
        // fits 20 as well as 0.002.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, want[i].first) << "push " << i;
            EXPECT_NEAR(got[i].second, want[i].second, want[i].second * 1e-3) << "push " << i;
        }
    };
    // Right of 0, starting in the scene's first frame: the strong push at start (10 × 0.02 × 1 × 5000 N for a step), then a
    // light one (× 50) every 0.49 s.
    expectPushes(axePushes(scene, 1, 0, 1, 0.49f, 60), {{1, 20}, {26, 0.2f}, {51, 0.2f}});
    // Left of 0 at 1 unit per second: the interval is long over when the axe passes 0
    // after frame 26; the push comes at once, and then every 0.09 s.
    expectPushes(axePushes(scene, -0.51f, 0.8f, 0.01f, 0.09f, 40),
                 {{1, 0.2f}, {27, 0.002f}, {32, 0.002f}, {37, 0.002f}});
}

}  // namespace
