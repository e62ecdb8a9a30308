/*
 * Releases volleys whose projectiles belong to the effect's own side. Three of the classes tag and
 * activate objects they already hold, while the sandal volley instantiates a template on a
 * repeating timer. Delays are counted down by the frame step in update, and startLife then begins
 * the countdown to the effect's end. Where update calls startLife each frame, the end still counts
 * from the first frame, so the repeated calls must not extend it.
 */
#include "weapons/effects/volleys.h"

#include "core/combat.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

// ---- ShotgunBullet ----

void ShotgunBullet::awake() {
    release();
}

// Runs the release a second time because a creator may set this object's tag only after
// instantiate has returned, as SandalMul does with its copies. The pellets then get the tag held
// at this point.
void ShotgunBullet::start() {
    release();
}

void ShotgunBullet::release() {
    for (const auto& b : bullets) {
        if (!b) continue;
        b->setTag(object().tag());
        b->setActive(true);
    }
}

void ShotgunBullet::update() {
    startLife(timeToDestroy);
}

void ShotgunBullet::describe(eng::TypeInfo<ShotgunBullet>& t) {
    t.field("bullets", &ShotgunBullet::bullets).field("timeToDestroy", &ShotgunBullet::timeToDestroy);
}

// ---- ShootBulletMul ----

void bullets::describe(eng::StructInfo<bullets>& s) {
    s.field("bullet", &bullets::bullet).field("timeToFire", &bullets::timeToFire);
}

void ShootBulletMul::awake() {
    for (const auto& b : B)
        if (b.bullet) b.bullet->setTag(object().tag());
}

void ShootBulletMul::update() {
    for (auto& b : B) {
        // The timer keeps falling below zero, so a released bullet passes the check on every later
        // frame and has its velocity set anew.
        b.timeToFire -= dt();
        if (b.timeToFire > 0 || !b.bullet) continue;
        b.bullet->setActive(true);
        // The direction is the effect's, not the bullet's. With force 200 and a step of 0.02 s the
        // speed is 200 × 0.02 × 10 = 40.
        if (auto* body = b.bullet->getComponent<eng::Rigidbody2D>())
            body->setVelocity(forward() * (force * dt() * 10));
    }
    startLife(timeToDestroy);
}

void ShootBulletMul::describe(eng::TypeInfo<ShootBulletMul>& t) {
    t.field("B", &ShootBulletMul::B)
        .field("force", &ShootBulletMul::force)
        .field("timeToDestroy", &ShootBulletMul::timeToDestroy);
}

// ---- SandalMul ----

void SandalMul::start() {
    // The authored delay must be saved before checkM24 shortens the first wait. With timeDelay 0.5
    // the first shot comes after 0.1 s and the later ones 0.5 s apart.
    timeDelayClone = timeDelay;
    if (checkM24) timeDelay = 0.1f;
}

void SandalMul::update() {
    timeDelay -= dt();
    if (timeDelay > 0) return;
    if (VFX) {
        VFX->setActive(true);
        startRoutine(hideVFX());
    }
    if (prefab) {
        eng::Object& shot = scene().instantiate(*prefab, transform().position(),
                                                {0, 0, transform().angle()});
        // Only a skill tag is handed on; under any other tag the copy keeps the one from its
        // template.
        if (object().compareTag(tag::skillP) || object().compareTag(tag::skillE))
            shot.setTag(object().tag());
    }
    timeDelay = timeDelayClone;
    // The beat is counted even when prefab is empty, so the effect still reaches its end.
    sum += 1;
    if (sum >= numberFire) startLife(timeToDestroy);
}

eng::Routine SandalMul::hideVFX() {
    co_await eng::wait(0.3f);
    // Checked again because the object may have been destroyed during the wait.
    if (VFX) VFX->setActive(false);
}

void SandalMul::describe(eng::TypeInfo<SandalMul>& t) {
    t.field("timeToDestroy", &SandalMul::timeToDestroy)
        .field("numberFire", &SandalMul::numberFire)
        .field("timeDelay", &SandalMul::timeDelay)
        .field("sum", &SandalMul::sum)
        .field("checkM24", &SandalMul::checkM24)
        .ref("prefab", &SandalMul::prefab)
        .ref("VFX", &SandalMul::VFX);
}

// ---- CrossBowArrow ----

void CrossBowArrow::awake() {
    for (auto* a : {&arrow1, &arrow2, &arrow3})
        if (*a) (*a)->setTag(object().tag());
}

void CrossBowArrow::update() {
    // Pairs pointers to the members, so the countdown below is written back to the fields
    // themselves.
    const std::pair<eng::Ref<eng::Object>*, float*> arrows[] = {
        {&arrow1, &timeToFire1}, {&arrow2, &timeToFire2}, {&arrow3, &timeToFire3}};
    for (auto [arrow, timer] : arrows) {
        *timer -= dt();
        if (*timer <= 0 && *arrow) (*arrow)->setActive(true);
    }
    startLife(timeToDestroy);
}

void CrossBowArrow::describe(eng::TypeInfo<CrossBowArrow>& t) {
    t.ref("arrow1", &CrossBowArrow::arrow1)
        .ref("arrow2", &CrossBowArrow::arrow2)
        .ref("arrow3", &CrossBowArrow::arrow3)
        .field("timeToFire1", &CrossBowArrow::timeToFire1)
        .field("timeToFire2", &CrossBowArrow::timeToFire2)
        .field("timeToFire3", &CrossBowArrow::timeToFire3)
        .field("timeToDestroy", &CrossBowArrow::timeToDestroy);
}
