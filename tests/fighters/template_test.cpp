// A fighter read from a small JSON template: every field and reference of the fighters'
// components loads under its game name, and the copy works as a fighter.
#include "core/core_types.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/types.h"
#include "fighters/fighter_types.h"
#include "fighters/hinge_control.h"
#include "fighters/stand.h"
#include "tests/fighters/battle_fixture.h"

namespace {

using namespace fightertest;

// "#Head" and "#Heal" name children of this template, while "scene:/SystemDamage" is looked up in
// the scene that receives the copy, so that object must exist there before the fighter is made.
constexpr const char* kFighter = R"({
  "name": "Player", "tag": "player",
  "components": [
    {"type": "Rigidbody2D"},
    {"type": "CircleCollider2D", "isTrigger": true},
    {"type": "PlayerManager", "HP": 80, "maxHP": 120, "timeTrueDeath": 2, "timeProtect": 10,
     "nameSoundPunch": "punch", "heal": "#Heal", "systemDamage": "scene:/SystemDamage"},
    {"type": "RemoveCollision"},
    {"type": "Stand", "Muscles": [{"rigi": "#Head", "restRotate": 5, "force": 3}]}
  ],
  "children": [
    {"name": "Head", "tag": "player", "position": [0, 1, 0],
     "components": [
       {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"},
       {"type": "HingeJoint2D", "connectedBody": "#"},
       {"type": "SpriteRenderer"},
       {"type": "AnimationController", "pointDontBase": true, "nameSound": "limb",
        "TimeHingeBack": 0.5},
       {"type": "HingeControl", "newhingeMin": -20, "newhingeMax": 20}
     ]},
    {"name": "Heal", "components": [{"type": "ParticleSystem"}]}
  ]
})";

TEST_F(Battle, FighterLoadsFromATemplateAndFights) {
    eng::TypeRegistry types;
    eng::registerPhysicsTypes(types);
    eng::registerPresentationTypes(types);
    registerCoreTypes(types);
    registerFighterTypes(types);
    // The library reads component types through this registry, so the types are registered before
    // any text is loaded.
    eng::TemplateLibrary library(types);
    library.loadText("fighters/test", kFighter, "test.json");
    library.link();

    eng::Object& o = scene.instantiate(*library.find("fighters/test"), {3, 0, 0}, {});
    auto& pm = *o.getComponent<PlayerManager>();
    // Added to the copy's root, not to the head: the head's hit has to travel up to the fighter to
    // be logged here.
    messages = &o.addComponent<MessageLog>();
    EXPECT_FLOAT_EQ(pm.HP, 80);
    EXPECT_FLOAT_EQ(pm.maxHP, 120);
    EXPECT_EQ(pm.systemDamage.get(), referee);
    ASSERT_TRUE(pm.heal);
    EXPECT_EQ(&pm.heal->object(), o.find("Heal"));  // remapped to the copy
    auto& stand = *o.getComponent<Stand>();
    ASSERT_EQ(stand.Muscles.size(), 1u);
    EXPECT_EQ(&stand.Muscles[0].rigi->object(), o.find("Head"));
    auto& head = *o.find("Head")->getComponent<AnimationController>();
    EXPECT_TRUE(head.pointDontBase);
    EXPECT_FLOAT_EQ(head.TimeHingeBack, 0.5f);

    run(kStep);
    EXPECT_FALSE(o.find("Heal")->activeSelf());  // spell effects start hidden
    // The template gives no spellHP. 16 is a fifth of HP 80; a fifth of maxHP 120 would be 24.
    EXPECT_FLOAT_EQ(pm.spellHP, 16);
    // The weapon stands at (40, 40), far from the fighter at x = 3, so physics makes no contact of
    // its own and the collision built by hand is the only hit.
    auto& weapon = thing("weaponEnemy", {40, 40}, false);
    eng::Collision c;
    c.collider = &weapon;
    c.object = &weapon.object();
    head.onCollisionEnter(c);
    // The order counts too: the head hit is reported first, then the damage, then the general hit.
    EXPECT_EQ(messages->got, (std::vector<std::string>{"sumHitHead", "Damage:2", "sumHit"}));
    run(kStep);
    // The HingeJoint2D entry sets no limits; -20 is the newhingeMin of the HingeControl beside it.
    EXPECT_FLOAT_EQ(head.hinge->lowerAngle(), -20);
    EXPECT_TRUE(head.hinge->useLimits());
}

}  // namespace
