// The effect families in real physics: projectiles hurt the other side once and never
// their own, the grenade's blast reaches what is in range only, the boomerang comes back,
// the meteor is steered onto its mark, the machete and the saw fling their own fighter,
// and the beam strikes the first limb on its line.
#include "effect_fixture.h"
#include "engine/render/line_renderer.h"
#include "weapons/effects/beams.h"
#include "weapons/effects/grenade_effect.h"
#include "weapons/effects/returning_effects.h"

namespace effect_test {
namespace {

// Templates are JSON text whose references are strings: "#" and "#Name" point into the template
// itself, "template:" at another one. A test adds its templates, places fighters and walls, waits
// out the enemies' first second with `settle`, then makes an effect and steps frames. The order
// matters: an effect made before `settle` would meet limbs still on the spawning layer. Results
// are read from the enemy's HP, the effect's tag or layer, the number of live objects of a name,
// and an `eng::Ref` that turns false once its object is gone.
std::string body(const char* extra = "") {
    return std::string(R"({ "type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true })") +
           extra;
}

// Every projectile flies along +x from where it is made; the blast is the fixture's.
const std::pair<const char*, std::string> kProjectiles[] = {
    {"Arrow", R"({ "name": "Arrow", "active": true, "components": [ )" + body() + R"(,
        { "type": "BoxCollider2D", "size": [0.6, 0.1] },
        { "type": "ElvenArrow", "rigi": "#", "force": 60 },
        { "type": "Arrow", "rigi": "#", "prefab": "template:test/blast" },
        { "type": "destroyer", "timeToDestroy": 3 } ] })"},
    {"Rocket", R"({ "name": "Rocket", "active": true, "components": [ )" + body() + R"(,
        { "type": "BoxCollider2D", "size": [0.5, 0.2] },
        { "type": "DolaBulet", "rigi": "#", "force": 60, "timeToDestroy": 2,
          "prefabFX": "template:test/blast" } ] })"},
    {"Dagger", R"({ "name": "Dagger", "active": true, "components": [ )" + body() + R"(,
        { "type": "BoxCollider2D", "size": [0.5, 0.1] },
        { "type": "Dagger", "rigi": "#", "force": 6, "bullet": "#Blade" } ],
      "children": [ { "name": "Blade" } ] })"},
    {"Sickle", R"({ "name": "Sickle", "active": true, "components": [ )" + body() + R"(,
        { "type": "BoxCollider2D", "size": [0.5, 0.3] },
        { "type": "KopisBullet", "rigi": "#", "force": 6, "speed": 0 } ] })"},
    {"Clone", R"({ "name": "Clone", "active": true, "components": [ )" + body() + R"(,
        { "type": "BoxCollider2D", "size": [0.5, 0.5] },
        { "type": "HideClone", "rigi": "#", "force": 20, "prefab": "template:test/blast" } ] })"},
    {"Plane", R"({ "name": "Plane", "active": true, "components": [ )" + body() + R"(,
        { "type": "BoxCollider2D", "size": [0.5, 0.2] },
        { "type": "PaperPlane", "rigi": "#", "newForce": 12, "NewTimeToChange": 5,
          "timeToDestroy": 3, "prefab": "template:test/blast" } ] })"},
    // The flame flies along its up axis: it is made turned a quarter clockwise.
    {"Flame", R"({ "name": "Flame", "active": true,
      "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true },
        { "type": "SpriteRenderer", "sprite": "effects/fire" },
        { "type": "Bullet", "rigi": "#", "force": 600, "timeTodestroy": 2,
          "prefab": "template:test/blast" } ] })"},
    {"Shot", R"({ "name": "Shot", "active": true,
      "components": [ { "type": "ShotgunBullet", "bullets": ["#Pellet"], "timeToDestroy": 2 } ],
      "children": [ { "name": "Pellet", "active": false, "position": [0.3, 0, 0],
        "components": [ )" + body() + R"(, { "type": "CircleCollider2D", "radius": 0.1 },
          { "type": "BulletSG", "parent": "#", "rigi": "#Pellet", "force": 4,
            "prefab": "template:test/blast" } ] } ] })"},
};

// Adds nothing to the fixture; the subclass gives these tests a suite name of their own.
class Projectiles : public EffectFixture {};

// Runs eight projectiles for two sides, sixteen rounds in one scene, so every round has to clear
// up before the next starts. All templates are added first because `add` asks for a new link,
// which the first `make` then does once for the lot.
TEST_F(Projectiles, HitTheOtherSideOnceNeverTheirOwnAndLeaveNothingBehind) {
    for (const auto& [name, json] : kProjectiles) add(std::string("test/") + name, json);
    wallAt(9);  // what flies past the enemy ends there or on its timer
    for (const auto& [name, json] : kProjectiles) {
        for (const char* side : {"skillP", "skillE"}) {
            // Without the trace a failure inside the loops would not tell which projectile and
            // side it belongs to.
            SCOPED_TRACE(std::string(name) + " of " + side);
            // A fresh enemy with 100 HP each round keeps the expected value the same, 90 or 100,
            // instead of adding up over rounds.
            EnemyManager& enemy = enemyAt({4, 0});
            settle();
            // The name is a plain character pointer, so it is compared through `std::string`; a
            // bare `==` would compare addresses.
            make(std::string("test/") + name, side, {0, 0}, name == std::string("Flame") ? -90 : 0);
            seconds(2.5f);
            // A player's effect costs the enemy one skill hit; an enemy's passes it by.
            EXPECT_FLOAT_EQ(enemy.HP, side == std::string("skillP") ? 100 - kSkillHit : 100);
            // With the 2.5 seconds above this makes 10.5, longer than any timer written in the
            // templates, the longest being 5, plus the blast's own half second.
            seconds(8);
            EXPECT_EQ(count(name), 0) << "the effect outlives its time";
            EXPECT_EQ(count("Blast"), 0) << "an explosion outlives its time";
            // Destruction is requested here and `count` has to allow for objects still waiting for
            // it, so one frame runs before the next enemy takes the same place.
            scene.destroy(enemy.object());
            frames(1);
        }
    }
}

// The thrower stands between the dagger and the enemy: its near face is at 2 - 0.3 = 1.7, the
// enemy limb's at 4.7. The dagger therefore meets its own side first, and the enemy's full HP
// shows that the lost tag takes the damage with it.
TEST_F(Projectiles, ADaggerThatTouchesItsThrowerTurnsHarmlessButFliesOn) {
    add("test/dagger", kProjectiles[2].second);
    playerAt({2, 0});
    EnemyManager& enemy = enemyAt({5, 0});
    settle();
    // Held as a Ref, not a reference, because the test outlives the dagger and has to ask whether
    // it still exists.
    eng::Ref<eng::Object> dagger = &make("test/dagger", "skillP", {0, 0});
    // Together with the next test this brackets the life timer, which the template doesn't set:
    // the dagger still exists at 1.5 seconds here and is gone by 2.1 there.
    seconds(1.5f);
    ASSERT_TRUE(dagger);
    EXPECT_EQ(dagger->tag(), "Untagged");
    EXPECT_FLOAT_EQ(enemy.HP, 100);
    seconds(1);
    EXPECT_FALSE(dagger) << "it still ends on its life timer";
}

TEST_F(Projectiles, WhatSwitchesItselfOffOrLacksItsExplosionStillEnds) {
    // A dagger that reaches the ground switches itself off; its end still comes.
    add("test/dagger", kProjectiles[2].second);
    // One unit wide, so the face that is struck lies at 2.5. The wall stays for the second half of
    // the test, where it is what the rocket runs into.
    wallAt(3);
    eng::Ref<eng::Object> dagger = &make("test/dagger", "skillP", {0, 0});
    seconds(1);
    ASSERT_TRUE(dagger);
    // The Ref still holds while `activeSelf` is false: switched off and destroyed are separate
    // states, and only the second one clears the Ref.
    EXPECT_FALSE(dagger->activeSelf());
    seconds(1.1f);
    EXPECT_FALSE(dagger) << "a switched-off dagger would stay for ever";

    // A rocket without its explosion says so and ends at its contact all the same.
    std::string json = kProjectiles[1].second;
    // The quotes are part of the replaced text, so the field becomes a JSON null and not the
    // string "null".
    json.replace(json.find(R"("template:test/blast")"), std::string(R"("template:test/blast")").size(),
                 "null");
    add("test/dud", json);
    eng::Ref<eng::Object> rocket = &make("test/dud", "skillP", {0, 0});
    // Well short of the rocket's own two-second timer, so its end can only come from the contact.
    seconds(0.5f);
    EXPECT_FALSE(rocket);
    EXPECT_TRUE(log.containsError("no explosion template"));
}

// The small box is the solid body and the trigger circle of radius 2 is the reach of the blast.
// `box1` and `box2` both name the grenade itself, which carries the two colliders.
constexpr const char* kGrenade = R"({ "name": "Grenade", "active": true,
  "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
    { "type": "BoxCollider2D", "size": [0.3, 0.3] },
    { "type": "CircleCollider2D", "radius": 2, "isTrigger": true },
    { "type": "SpriteRenderer", "sprite": "effects/grenade" },
    { "type": "GrenadeEffect", "rigi": "#", "box1": "#", "box2": "#", "timeToBoom": 1,
      "prefab": "template:test/blast" } ] })";

class Grenade : public EffectFixture {};

// Seen from where the grenade is made, the near limb's face is at 1.6 - 0.3 = 1.3, inside the
// radius of 2, and the far one's at 2.7, outside it. Changing the radius or the limb's width means
// choosing these positions again.
TEST_F(Grenade, FliesHarmlessThenItsBlastHurtsWhatIsInRangeOnlyAndEnds) {
    add("test/grenade", kGrenade);
    EnemyManager& near = enemyAt({1.6f, 0});
    EnemyManager& far = enemyAt({3, 0});
    settle();
    eng::Ref<eng::Object> g = &make("test/grenade", "skillP", {0, 0});
    frames(2);
    EXPECT_EQ(g->tag(), "Untagged") << "harmless in flight";
    EXPECT_EQ(g->layer(), 8);
    // 2 + 66 frames are about 1.13 seconds: past the one-second fuse, yet before the half-second
    // Blast object has ended, so exactly one can be counted below.
    seconds(1.1f);
    EXPECT_EQ(g->tag(), "skillP");
    EXPECT_FLOAT_EQ(near.HP, 100 - kSkillHit);
    EXPECT_FLOAT_EQ(far.HP, 100);
    EXPECT_EQ(count("Blast"), 1);
    // About 1.73 seconds in all, beyond the 1.5 at which fuse and blast are both over.
    seconds(0.6f);
    EXPECT_FALSE(g) << "the blast lasts half a second";
    seconds(1);
    EXPECT_EQ(count("Blast"), 0);
}

// Four seconds are four times the fuse. The grenade neither takes its side's tag back nor
// disappears.
TEST_F(Grenade, WithoutAnExplosionTemplateItNeverExplodes) {
    std::string json = kGrenade;
    // The whole field is swapped, key included, so the text searched for has to match the spacing
    // in `kGrenade`.
    json.replace(json.find(R"("prefab": "template:test/blast")"),
                 std::string(R"("prefab": "template:test/blast")").size(), R"("prefab": null)");
    add("test/dud", json);
    eng::Ref<eng::Object> g = &make("test/dud", "skillP", {0, 0});
    seconds(4);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->tag(), "Untagged");
}

constexpr const char* kBoomerang = R"({ "name": "Boomerang", "active": true,
  "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "linearDrag": 1 },
    { "type": "CircleCollider2D", "radius": 0.3 },
    { "type": "BoomerangEffect", "rigi": "#", "force": 8 } ] })";

class Returning : public EffectFixture {};

// Made at 0.5 with radius 0.3, the boomerang starts clear of its thrower, whose near face is at
// -0.7, and so isn't caught at once. It touches the limb's face at 3.7 with its centre at 3.4,
// which is why a farthest point beyond 3 proves the trip out.
TEST_F(Returning, ABoomerangStrikesOnceThenComesBackToItsThrowerWhoCatchesIt) {
    add("test/boomerang", kBoomerang);
    playerAt({-1, 0});
    EnemyManager& enemy = enemyAt({4, 0});
    settle();
    eng::Ref<eng::Object> b = &make("test/boomerang", "skillP", {0.5f, 0});
    float farthest = 0;
    // Gives up after 360 frames, six seconds, so a boomerang that never returns fails the check
    // below instead of looping for ever.
    for (int i = 0; i < 6 * 60 && b; ++i) {
        frames(1);
        // Asked again because the frame just run may have destroyed it.
        if (b) farthest = std::max(farthest, b->transform().position().x);
    }
    EXPECT_FALSE(b) << "caught well before its ten seconds";
    EXPECT_GT(farthest, 3);
    EXPECT_TRUE(log.contains("here"));
    EXPECT_FLOAT_EQ(enemy.HP, 100 - kSkillHit);
}

// Turned by 90 degrees it flies up, away from the thrower and with nothing in its way. Checks at
// 9.9 and 10.1 seconds pin the timer to within 0.2.
TEST_F(Returning, ABoomerangThatTouchesNothingFliesOnAndEndsAfterTenSeconds) {
    add("test/boomerang", kBoomerang);
    playerAt({-1, 0});
    eng::Ref<eng::Object> b = &make("test/boomerang", "skillP", {0.5f, 0}, 90);
    seconds(9.9f);
    ASSERT_TRUE(b);
    EXPECT_GT(b->transform().position().y, 10) << "it keeps going away";
    seconds(0.2f);
    EXPECT_FALSE(b);
}

// The mark is a child 6 to the right of the call, so a call at -10 puts it at -10 + 6 = -4. The
// root's timer of 6 seconds is longer than the meteor's 5 and doesn't cut the flight short.
constexpr const char* kMeteor = R"({ "name": "MeteorCall", "active": true,
  "components": [ { "type": "destroyer", "timeToDestroy": 6 } ],
  "children": [
    { "name": "Target", "position": [6, 0, 0] },
    { "name": "Meteor", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true },
        { "type": "MeteoEffect", "rigi": "#Meteor", "parent": "#", "EndPoint": "#Target",
          "force": 40, "timeToDestoy": 5, "prefab": "template:test/blast" } ] } ] })";

class Steered : public EffectFixture {};

// The enemy stands at -4, exactly on the mark of a call made at -10.
TEST_F(Steered, AMeteorFallsFromTheSkyOntoItsMarkWhereverItWasCalled) {
    add("test/meteor", kMeteor);
    EnemyManager& enemy = enemyAt({-4, 0});
    settle();
    eng::Object& call = make("test/meteor", "skillP", {-10, 0});
    eng::Ref<eng::Object> meteor = call.find("Meteor");
    // Read before any frame has run, so the start is set while the effect is being made; x is 0
    // although the call was at -10.
    EXPECT_EQ(meteor->transform().position(), eng::Vec3(0, 40, 0))
        << "it starts at the top of the world";
    frames(1);
    EXPECT_EQ(meteor->layer(), 14);
    // Shorter than the meteor's five seconds, so its absence means an explosion and not a timeout.
    seconds(4);
    EXPECT_FALSE(meteor) << "it blew up on the enemy";
    EXPECT_FLOAT_EQ(enemy.HP, 100 - kSkillHit);
}

TEST_F(Steered, TheMacheteAndTheSawFlingOnlyTheirOwnSidesHumanFighter) {
    add("test/machete", R"({ "name": "Machete", "active": true,
      "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "MacheteBullet", "rigi": "#", "force": 10, "checkForward": true } ] })");
    add("test/saw", R"({ "name": "Saw", "active": true,
      "components": [ { "type": "tobiSawEffect", "timeToDestroy": 2, "nameSound": "saw" } ] })");
    PlayerManager& player = playerAt({0, 0});
    auto* root = player.getComponent<eng::Rigidbody2D>();

    // With gravity off and nobody on the joystick, any speed at all would come from this machete,
    // so the check can ask for exact zero.
    make("test/machete", "skillE", {0, 2});
    frames(3);
    EXPECT_EQ(root->velocity(), eng::Vec2(0, 0)) << "no second human fighter to fling";

    // Turned to fly along +y, so a fling along the blade shows in y alone.
    eng::Ref<eng::Object> machete = &make("test/machete", "skillP", {0, 2}, 90);
    frames(3);
    EXPECT_NEAR(root->velocity().x, 0, 1e-3);
    EXPECT_GT(root->velocity().y, 10) << "carried along the blade's flight";
    // Taken out so that it no longer drives the fighter while the saw is watched.
    scene.destroy(*machete);

    eng::Ref<eng::Object> saw = &make("test/saw", "skillP", {0, 2});
    std::vector<eng::Vec2> directions;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        const eng::Vec2 d = scene.findObjectOfType<Pull>()->desiredMoveDirection;
        // Only compared with the last entry, so the list counts changes, not different values. 100
        // frames are 1.67 seconds: one direction at the start and one after the first second give
        // 2.
        if (directions.empty() || !(directions.back() == d)) directions.push_back(d);
    }
    EXPECT_EQ(directions.size(), 2u) << "a new direction once a second";
    // 125 frames in all, 2.08 seconds, just past the saw's two.
    frames(25);
    EXPECT_FALSE(saw);
}

// 2048 is 1 shifted left by 11, and 11 is the layer number the fixture gives its enemies. The mark
// starts inactive and serves as the pattern for the copies left on limbs.
constexpr const char* kLaserGun = R"({ "name": "Gun", "active": true,
  "components": [ { "type": "LineRenderer", "enabled": false },
    { "type": "Laze", "FirePoint": "#", "length": 5, "layer": 2048 } ],
  "children": [ { "name": "Mark", "active": false,
    "components": [ { "type": "destroyer", "timeToDestroy": 0.3 } ] } ] })";

class Beams : public EffectFixture {};

// The shot is fired by a direct call and checked before the next frame, so hit, damage and line
// all have to happen inside `activeLaze`.
TEST_F(Beams, AShotHitsTheFirstLimbOnItsLineForOneFrameAndAMissDrawsTenTimesLonger) {
    add("test/gun", kLaserGun);
    EnemyManager& first = enemyAt({3, 0});
    EnemyManager& second = enemyAt({6, 0});
    settle();
    eng::Object& gun = make("test/gun", "skillP", {0, 0});
    frames(2);
    auto* laze = gun.getComponent<Laze>();
    auto* line = gun.getComponent<eng::LineRenderer>();
    eng::Object* mark = gun.find("Mark");
    // `make` tags only the root of a template, so the mark needs its side set by hand for its
    // copies to count as the player's.
    mark->setTag("skillP");
    laze->activeLaze(*mark);
    EXPECT_TRUE(line->enabled());
    // The line is drawn to its full length of 5 even though the limb's face is at 2.7.
    EXPECT_FLOAT_EQ(line->end.x, 5);
    EXPECT_FLOAT_EQ(first.HP, 100 - kSkillHit);
    EXPECT_FLOAT_EQ(second.HP, 100);
    // The inactive original is counted too: 1 + 1 copy = 2, and 1 again once the copy's 0.3
    // seconds are over.
    EXPECT_EQ(count("Mark"), 2) << "a copy is left on the limb";
    frames(1);
    EXPECT_FALSE(line->enabled()) << "one frame only";
    seconds(0.5f);
    EXPECT_EQ(count("Mark"), 1) << "the copy ends by itself";

    // Straight up there is no limb, so this shot misses: the line reaches 10 x 5 = 50 and no copy
    // is added.
    gun.transform().setAngle(90);
    laze->activeLaze(*mark);
    EXPECT_NEAR(line->end.y, 50, 1e-3);
    EXPECT_EQ(count("Mark"), 1);
}

// Only the laser's root is tagged by `make`; the tag found on the point has to come from the
// effect. Three frames on the same limb still cost a single hit.
TEST_F(Beams, ALaserKeepsItsDamagePointOnWhatItHitsAndHidesItOnAMiss) {
    add("test/laser", R"({ "name": "Laser", "active": true,
      "components": [ { "type": "LineRenderer" },
        { "type": "LaserEffect", "layer": 2048, "PointDame": "#Point", "EndLaser": "#End",
          "nameSource": "laser", "cloneTime": 0.3 } ],
      "children": [ { "name": "End" },
        { "name": "Point", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
            { "type": "CircleCollider2D", "radius": 0.2, "isTrigger": true } ] } ] })");
    EnemyManager& enemy = enemyAt({3, 0});
    settle();
    eng::Object& laser = make("test/laser", "skillP", {0, 0});
    eng::Object* point = laser.find("Point");
    frames(3);
    EXPECT_EQ(point->tag(), "skillP");
    EXPECT_NEAR(point->transform().position().x, 2.7f, 1e-3) << "on the limb's near face";
    EXPECT_FLOAT_EQ(enemy.HP, 100 - kSkillHit);

    // Turned round, the laser looks along -x, where nothing stands. Both children are then
    // switched off, while the line itself runs on far past -1000.
    laser.transform().setAngle(180);
    frames(2);
    EXPECT_FALSE(point->activeSelf());
    EXPECT_FALSE(laser.find("End")->activeSelf());
    EXPECT_LT(laser.getComponent<eng::LineRenderer>()->end.x, -1000);
}

}  // namespace
}  // namespace effect_test
