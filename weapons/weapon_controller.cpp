#include "weapons/weapon_controller.h"

#include <algorithm>

#include "core/audio.h"
#include "core/combat.h"
#include "enemies/animation_controller_enemy.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "fighters/animation_controller.h"
#include "fighters/player_manager.h"
#include "fighters/rag_doll.h"
#include "fighters/weapon_holder.h"
#include "progression/record_codec.h"
#include "weapons/effects/beams.h"

namespace {

bool isGroundOrSky(const eng::Object& o) {
    return o.compareTag(tag::ground) || o.compareTag(tag::sky);
}

/// `other` is a limb of the side opposing the held weapon `weapon`.
bool isOpponentLimb(const eng::Object& weapon, const eng::Object& other) {
    return (weapon.compareTag(tag::weaponEnemy) && other.compareTag(tag::player)) ||
           (weapon.compareTag(tag::weapon) && other.compareTag(tag::enemy));
}

/// World pose of a point as instantiate takes it: position and a turn about z.
eng::Vec3 eulerOf(const eng::Transform& t) {
    return {0, 0, t.angle()};
}

/// Whether the straight way from `from` to `to` passes into a collider tagged "ground" or
/// "sky" (solid or pass-through alike). Other colliders on the way are looked past.
bool crossesGround(eng::Scene& scene, eng::Vec2 from, eng::Vec2 to) {
    eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene);
    const eng::Vec2 way = to - from;
    const float length = way.length();
    if (!world || length <= 0) return false;
    const eng::Vec2 along = way * (1 / length);
    // A ray that starts inside a collider does not hit it, so each new cast starts a hair
    // past the last hit; a handful of limbs is the most that stands between grip and tip.
    constexpr int kMostLookedPast = 8;
    constexpr float kStep = 1e-3f;
    float done = 0;
    for (int i = 0; i < kMostLookedPast && done < length; ++i) {
        const std::optional<eng::RaycastHit> hit =
            world->raycast(from + along * done, along, length - done);
        if (!hit) return false;
        if (isGroundOrSky(hit->collider->object())) return true;
        done += hit->distance + kStep;
    }
    return false;
}

/// The nearest running battle among the ancestors of `o`, looked for in the order
/// adventure, two-player, survival. The battle controllers live above the weapons, so they
/// are known here by their type names.
eng::Object* battleOf(eng::Object& o) {
    for (const char* controller : {"Local", "LocalForPVP", "LocalForSurvival"})
        for (eng::Object* up = &o; up; up = up->parent())
            for (const auto& c : up->components())
                if (c->alive() && c->type().name == controller) return up;
    return nullptr;
}

}  // namespace

void WeaponController::start() {
    audioManager = Audio::instance;
    if (!audioManager) eng::log::error("No found Audio Manager");

    allCol.clear();
    for (eng::Collider* c : object().getComponents<eng::Collider>()) allCol.emplace_back(c);
    rigi = getComponent<eng::Rigidbody2D>();
    trans.clear();
    for (eng::Object* o = &object(); o; o = o->parent()) trans.emplace_back(o);
    animP = getComponentInParent<AnimationController>();
    animE = getComponentInParent<AnimationControllerEnemy>();
    playerManager = getComponentInParent<PlayerManager>();
    enemyManager = getComponentInParent<EnemyManager>();
    holder_ = getComponentInParent<WeaponHolder>();
    heldAtStart_ = bool(holder_);

    if (weapon) {
        id = weapon->id;
        DamageWeapon = weapon->damage;
        DamageSkill = weapon->skillDamage;
        forceKB = weapon->forceKnockback;
        numberFireAccept = weapon->timesToCD;
    } else {
        eng::log::error("Weapon without a catalogue record: " + object().path());
    }
    enableWeapon = false;
    scaleNormal = transform().localScale();

    if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
    if (!allCol.empty() && allCol.front()) allCol.front()->setEnabled(true);
    if (VFXOnGround) VFXOnGround->setActive(false);

    if (holder_) holder_->weaponReady(weapon ? weapon->countDownTime : 0);
}

void WeaponController::update() {
    checkWeaponTarget();
    sendtrueDamage();
    if (checkUse && rigi) scene().destroy(*rigi);

    timeToFire -= scene().time().deltaTime;
    if (timeToFire <= 0) acceptToFire = true;

    if (!heldAtStart()) {
        if (otherEffect) otherEffect->setActive(false);
        if (impactEffect) impactEffect->setActive(false);
    }
    if (checkUse && !checkPlayer) startRoutine(waitTochangeCollider());
}

void WeaponController::checkWeaponTarget() {
    for (const eng::Ref<eng::Object>& t : trans) {
        if (!t) continue;
        const bool player = t->compareTag(tag::player);
        const bool enemy = t->compareTag(tag::enemy);
        if (!player && !enemy) continue;
        if (rigi) scene().destroy(*rigi);
        checkPlayer = player;
        checkUse = true;
        object().setTag(std::string(player ? tag::weapon : tag::weaponEnemy));
        object().setLayer(player ? layer::weaponPlayer : layer::weaponEnemy);
        if (weapon2) {
            weapon2->setTag(std::string(player ? tag::weapon : tag::weaponEnemy));
            // The enemy side re-tags the separate part but leaves its layer as authored.
            if (player) weapon2->setLayer(layer::weaponPlayer);
        }
        if (enableWeapon) {
            object().setTag(std::string(tag::ground));
            object().setLayer(layer::neutral);
        }
        if (VFXOnGround) VFXOnGround->setActive(false);
    }
}

void WeaponController::sendtrueDamage() {
    if (holder_) holder_->holdWeapon(DamageWeapon, DamageSkill, forceKB);
}

void WeaponController::onCollisionEnter(const eng::Collision& c) {
    if (!c.object) return;
    const eng::Object& other = *c.object;
    if (other.compareTag(tag::player) && holder_) holder_->strikingPlayer(true);
    // A clash with the opposing weapon numbs the holding limb for good.
    if (other.compareTag(tag::weaponEnemy) && playerManager && animP) rag_doll::numb(*animP);
    if (other.compareTag(tag::weapon) && enemyManager && animE) rag_doll::numb(*animE);
    if (isGroundOrSky(other)) checkGround = true;
    if (isOpponentLimb(object(), other)) {
        checkInTarget = true;
        play(audioColl);
    }
}

void WeaponController::onCollisionStay(const eng::Collision& c) {
    if (!c.object) return;
    const eng::Object& other = *c.object;
    if (object().compareTag(tag::unweapon) && isGroundOrSky(other)) {
        // Landing: the free weapon becomes a pick-up lying in the level.
        if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
        transform().setPosition(transform().position() + eng::Vec3{1, 0, 0});
        object().setLayer(layer::weaponLying);
        setAllTriggers(true);
        if (VFXOnGround) VFXOnGround->setActive(true);
        if (rigi) scene().destroy(*rigi);
        landedFrame_ = scene().time().frameCount + 1;
        clearLyingWeapons();
    }
    if (other.compareTag(tag::ground) || (other.compareTag(tag::sky) && checkUse)) {
        checkGround = true;
        TIME_GROUND -= scene().time().deltaTime;
        if (TIME_GROUND <= 0) setAllTriggers(true);
    }
}

void WeaponController::clearLyingWeapons() {
    std::vector<WeaponController*> lying;
    for (WeaponController* w : scene().findObjectsOfType<WeaponController>())
        if (w->landedFrame_ > 0) lying.push_back(w);
    if (lying.size() <= kMostLying) return;
    std::stable_sort(lying.begin(), lying.end(),
                     [](const WeaponController* a, const WeaponController* b) {
                         return a->landedFrame_ < b->landedFrame_;
                     });
    for (size_t i = 0; i + kMostLying < lying.size(); ++i) {
        lying[i]->landedFrame_ = 0;
        scene().destroy(lying[i]->object());
    }
}

void WeaponController::onCollisionExit(const eng::Collision& c) {
    if (holder_) holder_->strikingPlayer(false);
    if (!c.object) return;
    const eng::Object& other = *c.object;
    if (isGroundOrSky(other)) checkGround = false;
    if (isOpponentLimb(object(), other)) checkInTarget = false;
}

void WeaponController::onTriggerExit(eng::Collider& otherCollider) {
    const eng::Object& other = otherCollider.object();
    if (other.compareTag(tag::ground) || (other.compareTag(tag::sky) && checkUse)) {
        TIME_GROUND = 1;
        checkGround = false;
        setAllTriggers(false);
    }
}

void WeaponController::Throw() {
    if (checkGround || checkInTarget) {
        eng::log::info("Yot can't because ground");
        return;
    }
    if (holder_) holder_->weaponThrown();

    // A tip pressed through the floor puts the fire point under it: the copy then appears
    // at the weapon itself, on the fighter's side of the ground, so that it stays in reach.
    const eng::Transform* at = FirePoint ? &FirePoint->transform() : &transform();
    if (at != &transform() &&
        crossesGround(scene(), transform().position().xy(), at->position().xy()))
        at = &transform();
    eng::Object& copy = scene().instantiate(object(), at->position(), eulerOf(*at));
    // The copy belongs to the battle, which removes it when it ends or is left.
    if (eng::Object* battle = battleOf(object())) copy.setParent(battle);
    copy.setTag(std::string(tag::unweapon));
    copy.setLayer(layer::weaponThrown);
    if (auto* wc = copy.getComponent<WeaponController>()) {
        wc->checkUse = false;
        // The copy is this weapon going on: it carries the run-time tally instantiate
        // leaves behind.
        wc->skillUses = skillUses;
        // A weapon thrown while pass-through (pressed into the floor, or vanished by its
        // skill) would fall through the level for ever: the copy is solid so that it lands.
        for (eng::Collider* c : copy.getComponents<eng::Collider>()) c->setIsTrigger(false);
    }
    // A weapon thrown in its first frame still has the body it was created with.
    auto* body = copy.getComponent<eng::Rigidbody2D>();
    if (!body) body = &copy.addComponent<eng::Rigidbody2D>();
    body->setBodyType(eng::BodyType::Dynamic);

    if (rightHands) scene().destroy(rightHands->object());
    scene().destroy(object());
}

void WeaponController::Skill() {
    if (!FirePoint) return;
    const std::string sideTag(checkPlayer ? tag::skillP : tag::skillE);
    const eng::Transform& at = FirePoint->transform();

    if (skill && acceptToFire) {
        // The template carries the side so that the copy has it from its creation on.
        skill->setTag(sideTag);
        if (!checkPlayer) enemySideUse();
        scene().instantiate(*skill, at.position(), eulerOf(at));
        countUse(numberFireAccept);
        Flash();
        if (activelScale) ScaleWeapon();
        if (checkMagnum) Vanish();
        play(audioName);
    }
    if (skillOther && acceptToFire) {
        if (impactEffect) impactEffect->setTag(sideTag);
        if (!checkPlayer) enemySideUse();
        if (laze && impactEffect) laze->activeLaze(*impactEffect);
        countUse(weapon ? weapon->timesToCD : numberFireAccept);
        if (activelScale) ScaleWeapon();
        Flash();
        play(audioName);
    }
}

void WeaponController::enemySideUse() {
    if (!holder_) return;
    holder_->strikingPlayer(true);
    startRoutine(waitcheck());
}

void WeaponController::countUse(int allowed) {
    ++skillUses;
    test += 1;
    if (test >= allowed) {
        acceptToFire = false;
        test = 0;
        timeToFire = weapon ? weapon->countDownTime : 0;
    }
}

void WeaponController::ScaleWeapon() {
    transform().setLocalScale({scaleNumber, scaleNumber, scaleNumber});
    startRoutine(backToNormal());
}

void WeaponController::Vanish() {
    setSprites(false);
    setAllTriggers(true);
    startRoutine(backMagnum());
}

void WeaponController::Flash() {
    if (!otherEffect) return;
    otherEffect->setActive(true);
    startRoutine(waitToHideVFX());
}

void WeaponController::setAllTriggers(bool trigger) {
    for (const auto& c : allCol)
        if (c) c->setIsTrigger(trigger);
}

void WeaponController::setSprites(bool on) {
    // Inactive descendants are included so that a hidden effect comes back as it was.
    for (eng::SpriteRenderer* s : getComponentsInChildren<eng::SpriteRenderer>(true))
        s->setEnabled(on);
}

void WeaponController::play(const std::string& name) {
    if (audioManager && !name.empty()) audioManager->PlaySound(name);
}

eng::Routine WeaponController::waitTochangeCollider() {
    co_await eng::wait(1);
    setAllTriggers(false);
}

eng::Routine WeaponController::waitcheck() {
    co_await eng::wait(0.1f);
    if (holder_) holder_->strikingPlayer(false);
}

eng::Routine WeaponController::waitToHideVFX() {
    co_await eng::wait(timeActivelEffect);
    if (otherEffect) otherEffect->setActive(false);
}

eng::Routine WeaponController::backToNormal() {
    co_await eng::wait(timeScale);
    transform().setLocalScale(scaleNormal);
}

eng::Routine WeaponController::backMagnum() {
    co_await eng::wait(timeScale);
    setSprites(true);
    setAllTriggers(false);
}

void WeaponController::describe(eng::TypeInfo<WeaponController>& t) {
    t.field("weapon", &WeaponController::weapon)
        .field("id", &WeaponController::id)
        .field("DamageWeapon", &WeaponController::DamageWeapon)
        .field("DamageSkill", &WeaponController::DamageSkill)
        .field("forceKB", &WeaponController::forceKB)
        .field("numberFireAccept", &WeaponController::numberFireAccept)
        .field("test", &WeaponController::test)
        .field("timeToFire", &WeaponController::timeToFire)
        .field("acceptToFire", &WeaponController::acceptToFire)
        .field("checkUse", &WeaponController::checkUse)
        .field("checkPlayer", &WeaponController::checkPlayer)
        .field("enableWeapon", &WeaponController::enableWeapon)
        .field("checkGround", &WeaponController::checkGround)
        .field("checkInTarget", &WeaponController::checkInTarget)
        .field("TIME_GROUND", &WeaponController::TIME_GROUND)
        .ref("FirePoint", &WeaponController::FirePoint)
        .ref("skill", &WeaponController::skill)
        .field("skillOther", &WeaponController::skillOther)
        .ref("impactEffect", &WeaponController::impactEffect)
        .ref("laze", &WeaponController::laze)
        .field("audioName", &WeaponController::audioName)
        .ref("otherEffect", &WeaponController::otherEffect)
        .field("timeActivelEffect", &WeaponController::timeActivelEffect)
        .field("activelScale", &WeaponController::activelScale)
        .field("scaleNumber", &WeaponController::scaleNumber)
        .field("timeScale", &WeaponController::timeScale)
        .field("checkMagnum", &WeaponController::checkMagnum)
        .field("scaleNormal", &WeaponController::scaleNormal)
        .ref("VFXOnGround", &WeaponController::VFXOnGround)
        .ref("weapon2", &WeaponController::weapon2)
        .ref("rightHands", &WeaponController::rightHands)
        .field("allCol", &WeaponController::allCol)
        .field("trans", &WeaponController::trans)
        .ref("animP", &WeaponController::animP)
        .ref("animE", &WeaponController::animE)
        .ref("playerManager", &WeaponController::playerManager)
        .ref("enemyManager", &WeaponController::enemyManager)
        .ref("rigi", &WeaponController::rigi)
        .ref("audioManager", &WeaponController::audioManager)
        .field("audioColl", &WeaponController::audioColl);
}
