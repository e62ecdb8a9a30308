/*
 * Gives weapon tests a running scene assembled from records, templates and components. SetUp fills
 * the weapon records, loads and links the templates that name them, then adds the physics and
 * template systems and a manager that lists the records. A test calls the fighter builders it
 * needs, places weapons or tagged objects, and then steps the scene or makes a collision by hand.
 * Pointers to fighters, limbs and systems are borrowed from the scene and stay null until the
 * method that creates their objects has run.
 */
#pragma once
// A live scene with real physics and a small template library: one test weapon record
// ("07", timesToCD 3) with its template (a box, a fire point, a glow and a separate
// part), a two-handed record with its second-hand piece, and fighters built in code: a
// player (root, hand, right hand, head and leg limbs) and an enemy (root and hand).
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/core_types.h"
#include "enemies/animation_controller_enemy.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_types.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/types.h"
#include "fighters/animation_controller.h"
#include "fighters/fighter_types.h"
#include "fighters/player_manager.h"
#include "modes/hazards/hazard_types.h"
#include "modes/menus/menu_types.h"
#include "modes/menus/startup_types.h"
#include "modes/mode_types.h"
#include "modes/pvp/pvp_types.h"
#include "modes/survival/survival_types.h"
#include "progression/progression_types.h"
#include "shop/save_screen_types.h"
#include "progression/wallet_types.h"
#include "shop/quest_screen_types.h"
#include "progression/weapon_manager.h"
#include "weapons/pick_weapon.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"
#include "weapons/weapon_types.h"

namespace weapon_test {

// Fixed step in seconds, so frames(60) advances the scene by about one second whatever the real
// time taken.
constexpr float kFrame = 1.0f / 60.0f;

// Must run before any template is loaded: the library works from this registry, and the templates
// name their components by type string.
inline void registerAll(eng::TypeRegistry& types) {
    eng::registerPhysicsTypes(types);
    eng::registerPresentationTypes(types);
    registerCoreTypes(types);
    registerFighterTypes(types);
    registerEnemyTypes(types);
    registerProgressionTypes(types);
    registerWeaponTypes(types);
    // The whole template folder is read: screens, hazards, the modes and the game's menu.
    types.add<eng::AudioSource>();
    registerModeTypes(types);
    registerSurvivalTypes(types);
    registerPvpTypes(types);
    registerMenuTypes(types);
    registerStartupTypes(types);
    registerHazardTypes(types);
    registerSaveScreenTypes(types);
    registerWalletTypes(types);
    registerQuestScreenTypes(types);
}

// A leading # names a child of this same template, record: goes to the resolver set in SetUp, and
// template: names another loaded template. The record is fixed here as 07, even though record 15
// also uses this template as its prefab.
inline constexpr const char* kWeaponTemplate = R"({
  "name": "TestBlade", "tag": "unweapon", "layer": 12, "active": true,
  "components": [
    { "type": "Rigidbody2D", "bodyType": "dynamic" },
    { "type": "BoxCollider2D", "size": [1.0, 0.2], "offset": [0.4, 0] },
    { "type": "SpriteRenderer", "sprite": "weapons/sword_held" },
    { "type": "WeaponController", "weapon": "record:weapon/07", "FirePoint": "#FirePoint",
      "VFXOnGround": "#Glow", "weapon2": "#Part", "otherEffect": "#Flash",
      "skill": "template:test/shot" } ],
  "children": [
    { "name": "FirePoint", "position": [1.0, 0, 0] },
    { "name": "Glow", "active": false,
      "components": [ { "type": "SpriteRenderer", "sprite": "effects/glow" } ] },
    { "name": "Flash", "active": false },
    { "name": "Part", "position": [0.9, 0, 0] } ]
})";

// Loaded as test/piece, the name that record 15 holds in weaponPrefabClone. Unlike the blade it
// refers to no record.
inline constexpr const char* kPieceTemplate = R"({
  "name": "TestPiece", "active": true,
  "components": [
    { "type": "Rigidbody2D", "bodyType": "dynamic" },
    { "type": "BoxCollider2D", "size": [0.5, 0.2] },
    { "type": "CloneWeaponController" } ]
})";

// The shot is a plain object: counting and tagging are what the skill tests look at.
inline constexpr const char* kShotTemplate = R"({ "name": "Shot", "active": true })";

// The test framework builds a new fixture object for each test, so changes to records or the scene
// don't leak into the next one.
class WeaponFixture : public ::testing::Test {
  protected:
    // The records come before the resolver and the templates, so that weapon/07 can be found
    // whenever the library asks for it.
    void SetUp() override {
        registerAll(types);
        blade = addRecord("07", "test/blade");
        blade->timesToCD = 3;
        blade->countDownTime = 2;
        blade->damage = 12;
        blade->skillDamage = 30;
        blade->forceKnockback = 4;
        // Shares the blade's template and differs in its record: the two-hands flag, the second
        // piece and that piece's position. Damage, cooldown and knockback keep their defaults.
        twoHanded = addRecord("15", "test/blade");
        twoHanded->checkTwoHands = true;
        twoHanded->weaponPrefabClone = "test/piece";
        twoHanded->position2 = {0.1f, 0.2f, 0};

        // The result is an untyped pointer, so the kind check is what guarantees that it points to
        // a Weapon. Another kind or an unknown id gives null.
        library.setRecordResolver(
            [this](std::string_view kind, std::string_view id) -> const void* {
                if (kind != "weapon") return nullptr;
                for (Weapon& w : records)
                    if (w.id == id) return &w;
                return nullptr;
            });
        library.loadText("test/shot", kShotTemplate, "shot.json");
        library.loadText("test/blade", kWeaponTemplate, "blade.json");
        library.loadText("test/piece", kPieceTemplate, "piece.json");
        // Linking waits until all three texts are loaded, because the blade refers to test/shot by
        // name.
        library.link();

        physics = &scene.addSystem<eng::PhysicsWorld>(scene);
        scene.addSystem<TemplateSource>(library);
        managerObject = &scene.createObject("WeaponManager");
        weaponManager = &managerObject->addComponent<WeaponManager>();
        // Lists the records that exist at this moment. A test that calls addRecord later must also
        // push the new record here if the manager is to know it.
        for (Weapon& w : records) weaponManager->weaponItem.push_back(&w);
    }

    Weapon* addRecord(std::string id, std::string prefab) {
        Weapon& w = records.emplace_back();
        w.id = std::move(id);
        w.weaponPrefab = std::move(prefab);
        w.equipSlots = EquipmentSlot::Hands;
        w.Scale = {1, 1, 1};
        w.Scale2 = {1, 1, 1};
        return &w;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }

    /// A limb-like object of `tag` with a kinematic body and a small box.
    eng::Object& part(const char* name, eng::Object* parent, const char* tag, eng::Vec2 at) {
        eng::Object& o = scene.createObject(name, parent);
        o.setTag(tag);
        // Callers add the parent's position to a child's offset themselves, so this takes scene
        // coordinates and must come after the parent is given.
        o.transform().setPosition({at.x, at.y, 0});
        // Gravity doesn't move a kinematic body, so limbs stay where they were put while frames
        // run.
        o.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
        o.addComponent<eng::BoxCollider2D>().setSize({0.2f, 0.2f});
        return o;
    }

    /// The player fighter at `at`, with its limbs; `withPicker` adds a `PickWeapon`.
    void buildPlayer(eng::Vec2 at = {0, 5}) {
        player = &part("Player", nullptr, "player", at);
        playerManager = &player->addComponent<PlayerManager>();
        // With the default position (0, 5) the hands land at x 0.5 and -0.5, the head at y 5.8 and
        // the leg at y 4.
        hand = &part("LowerArm_L", player, "player", {at.x + 0.5f, at.y});
        // Only this limb gets a controller and an animator; the other three are bare bodies with
        // boxes.
        handLimb = &hand->addComponent<AnimationController>();
        handAnimator = &hand->addComponent<eng::Animator>();
        handRight = &part("LowerArm_R", player, "player", {at.x - 0.5f, at.y});
        head = &part("Head", player, "player", {at.x, at.y + 0.8f});
        leg = &part("lowerLeg_R", player, "player", {at.x, at.y - 1});
    }

    // Needs buildPlayer first, since it works through the player pointer. The links are filled in
    // after addComponent returns, so they are ready for the next frame but not while the component
    // is being added.
    PickWeapon& addPicker() {
        auto& p = player->addComponent<PickWeapon>();
        p.weaponManager = weaponManager;
        p.hand = hand;
        p.handRight = handRight;
        p.head = head;
        p.leg = leg;
        return p;
    }

    // The default spot is ten units from the default player, so their small boxes don't touch
    // unless a test moves them.
    void buildEnemy(eng::Vec2 at = {10, 5}) {
        enemy = &part("Enemy", nullptr, "enemy", at);
        enemyManager = &enemy->addComponent<EnemyManager>();
        enemyHand = &part("LowerArm_L", enemy, "enemy", {at.x + 0.5f, at.y});
        enemyLimb = &enemyHand->addComponent<AnimationControllerEnemy>();
        enemyAnimator = &enemyHand->addComponent<eng::Animator>();
    }

    /// A copy of the test weapon under `parent` (top level when null).
    WeaponController& weaponIn(eng::Object* parent, eng::Vec2 at = {0, 5}) {
        eng::Object& w = scene.instantiate(*library.find("test/blade"), {at.x, at.y, 0}, {0, 0, 0});
        if (parent) w.setParent(parent);
        // The template's body is dynamic and would fall as soon as frames ran; this keeps the
        // weapon in place.
        w.getComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Kinematic);
        return *w.getComponent<WeaponController>();
    }

    /// A tagged solid object to stand for what a weapon touches.
    eng::Object& thing(const std::string& tag, eng::Vec2 at = {50, 50}) {
        eng::Object& o = scene.createObject(tag + "Thing");
        o.setTag(tag);
        o.transform().setPosition({at.x, at.y, 0});
        // The box keeps its default size and there is no rigid body. The default position is far
        // from both fighters, so contact happens only when a test arranges it.
        o.addComponent<eng::BoxCollider2D>();
        return o;
    }

    // Fills in just the collider and the object; the other fields keep their defaults. Asking for
    // the base Collider type finds whichever collider the object carries.
    static eng::Collision contactWith(eng::Object& other) {
        eng::Collision c;
        c.collider = other.getComponent<eng::Collider>();
        c.object = &other;
        return c;
    }

    // Declared first, so it is built before the other members and destroyed after them, which
    // keeps it alive through the scene's teardown.
    eng::log::LogCapture log;
    eng::TypeRegistry types;
    // A deque because adding at the end leaves existing elements where they are. The blade pointer
    // and the manager's list would dangle if a vector grew.
    std::deque<Weapon> records;
    Weapon* blade = nullptr;
    Weapon* twoHanded = nullptr;
    // Built over types, which must therefore be declared above it. The scene comes later and so is
    // destroyed first, before the templates and records its objects may point to.
    eng::TemplateLibrary library{types};
    eng::Scene scene;
    eng::PhysicsWorld* physics = nullptr;
    eng::Object* managerObject = nullptr;
    WeaponManager* weaponManager = nullptr;

    // A second buildPlayer call points these at the new fighter and leaves the earlier one in the
    // scene.
    eng::Object *player = nullptr, *hand = nullptr, *handRight = nullptr, *head = nullptr,
                *leg = nullptr;
    PlayerManager* playerManager = nullptr;
    AnimationController* handLimb = nullptr;
    eng::Animator* handAnimator = nullptr;
    eng::Object *enemy = nullptr, *enemyHand = nullptr;
    EnemyManager* enemyManager = nullptr;
    AnimationControllerEnemy* enemyLimb = nullptr;
    eng::Animator* enemyAnimator = nullptr;
};

}  // namespace weapon_test
