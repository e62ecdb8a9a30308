// Where free weapons go: a thrown copy appears where a player can still reach it and
// belongs to the battle the thrower fights in, and the weapons lying in the level are
// capped, the longest lying making way.
#include "engine/physics/rigidbody.h"
#include "modes/local.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/survival/local_for_survival.h"
#include "weapon_fixture.h"

namespace weapon_test {
namespace {

class Throw : public WeaponFixture {
  protected:
    /// Runs frames until the copy lies as a pick-up (layer 12) or `n` have passed.
    bool landsWithin(const eng::Ref<eng::Object>& copy, int n) {
        for (int i = 0; i < n && copy && copy->layer() != 12; ++i) frames(1);
        return copy && copy->layer() == 12;
    }
};

TEST_F(Throw, ATipPressedThroughTheGroundOrCeilingThrowsFromTheWeaponItself) {
    // The weapon points straight at a slab 1 unit thick with its fire point beyond it, as
    // after a second pressed into it. The copy must appear on the fighter's side.
    struct Case {
        const char* slabTag;
        float slabY;      // the slab's centre; the fighter stands at y 0
        float pointing;  // the weapon's angle: -90 down, 90 up
    } cases[] = {{"ground", -1.5f, -90}, {"sky", 1.5f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slabTag);
        eng::Object& slab = scene.createObject("Slab");
        slab.setTag(c.slabTag);
        slab.transform().setPosition({0, c.slabY, 0});
        slab.addComponent<eng::BoxCollider2D>().setSize({40, 1});
        // Beneath a ceiling the copy needs a floor to land on.
        eng::Object& floor = scene.createObject("Floor");
        floor.setTag("ground");
        floor.transform().setPosition({0, -6, 0});
        floor.addComponent<eng::BoxCollider2D>().setSize({40, 1});
        buildPlayer({0, 0});
        WeaponController& held = weaponIn(hand, {0.5f, 0});
        held.transform().setAngle(c.pointing);
        held.FirePoint->transform().setLocalPosition({2.6f, 0, 0});  // 0.6 past the slab
        frames(1);
        held.checkGround = false;  // the contact that ended as it went through
        held.Throw();
        frames(1);
        eng::Ref<eng::Object> copy = scene.findWithTag("unweapon");
        ASSERT_TRUE(copy);
        const float y = copy->transform().position().y;
        if (c.pointing < 0)
            EXPECT_GT(y, c.slabY + 0.5f) << "appeared under the floor";
        else
            EXPECT_LT(y, c.slabY - 0.5f) << "appeared above the ceiling";
        ASSERT_TRUE(landsWithin(copy, 300)) << "it never came to lie";
        EXPECT_GT(copy->transform().position().y, -5.6f) << "it lies under the floor";
        EXPECT_LT(copy->transform().position().y, c.slabY < 0 ? 0.f : c.slabY) << "out of reach";
        for (eng::Object* o : {&slab, &floor, player, copy.get()}) scene.destroy(*o);
        frames(1);
    }
}

TEST_F(Throw, AWayThroughLimbsOnlyStillThrowsFromTheFirePoint) {
    buildPlayer({0, 5});
    WeaponController& held = weaponIn(hand, {0.5f, 5});
    held.FirePoint->transform().setLocalPosition({2, 0, 0});
    // An enemy limb stands between grip and tip.
    buildEnemy({1.5f, 5});
    frames(1);
    const eng::Vec3 fire = held.FirePoint->transform().position();
    held.checkInTarget = false;
    held.Throw();
    frames(1);
    eng::Object* copy = scene.findWithTag("unweapon");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().x, fire.x, 1e-3);
}

template <class Controller>
eng::Object& battleWith(eng::Scene& scene) {
    eng::Object& battle = scene.createObject("Battle");
    // Only its presence matters here: the controller itself does not run.
    battle.addComponent<Controller>().setEnabled(false);
    return battle;
}

TEST_F(Throw, TheCopyBelongsToTheBattleAndGoesWithIt) {
    struct Case {
        const char* battle;
        eng::Object* (*make)(eng::Scene&);
    } cases[] = {
        {"adventure", [](eng::Scene& s) { return &battleWith<Local>(s); }},
        {"two-player", [](eng::Scene& s) { return &battleWith<LocalForPVP>(s); }},
        {"survival", [](eng::Scene& s) { return &battleWith<LocalForSurvival>(s); }},
        {"none", [](eng::Scene&) -> eng::Object* { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battle);
        eng::Ref<eng::Object> battle = c.make(scene);
        buildPlayer({0, 5});
        // The fighter stands in a group of the battle, not right under it.
        eng::Object& group = scene.createObject("Fighters", battle.get());
        player->setParent(&group);
        weaponIn(hand, {0.5f, 5});
        frames(1);
        player->getComponentInChildren<WeaponController>()->Throw();
        frames(1);
        eng::Ref<eng::Object> copy = scene.findWithTag("unweapon");
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->parent(), battle.get());
        if (!battle) {
            scene.destroy(*copy);
            scene.destroy(*player);
            frames(1);
            continue;
        }
        scene.destroy(*battle);
        frames(1);
        EXPECT_FALSE(copy) << "leaving the battle leaves the thrown weapon behind";
    }
}

TEST_F(Throw, TheWeaponLyingLongestMakesWayOnceTooManyLie) {
    eng::Object& floor = scene.createObject("Floor");
    floor.setTag("ground");
    floor.addComponent<eng::BoxCollider2D>().setSize({80, 1});
    std::vector<eng::Ref<eng::Object>> dropped;
    const size_t most = WeaponController::kMostLying;
    for (size_t i = 0; i < most + 2; ++i) {
        WeaponController& w = weaponIn(nullptr, {-30 + 4.0f * i, 2});
        w.object().setTag("unweapon");
        w.object().setLayer(15);  // falling, as thrown
        w.getComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Dynamic);
        dropped.emplace_back(&w.object());
        ASSERT_TRUE(landsWithin(dropped.back(), 300)) << i;
        frames(1);
        size_t left = 0;
        for (const auto& d : dropped) left += d ? 1 : 0;
        EXPECT_EQ(left, std::min(i + 1, most)) << "after " << i + 1 << " came to lie";
    }
    EXPECT_FALSE(dropped[0]) << "the first to lie went first";
    EXPECT_FALSE(dropped[1]);
    EXPECT_TRUE(dropped[2]);
    EXPECT_TRUE(dropped.back());
}

}  // namespace
}  // namespace weapon_test
