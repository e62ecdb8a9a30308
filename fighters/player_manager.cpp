/*
 * Runs one fighter's hit points, spells and death. `start` gathers the parts of the doll; each
 * `update` then copies the opponent's figures in from the shared `systemDamage` and this fighter's
 * own out to it. A trigger contact subtracts hit points using the figures left by the last
 * `update`, while the limbs' messages subtract nothing and only give feedback and test for death.
 * Both that test and `update` lead to `fall`, which starts the delayed routines that announce the
 * death and remove the object. The spells first pass `countSpell`, which refuses a dead fighter.
 */
#include "fighters/player_manager.h"

#include "engine/scene/scene.h"

#include <algorithm>

#include "core/combat.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "fighters/animation_controller.h"
#include "fighters/camera_shake_controller.h"
#include "fighters/controller_hp_bar.h"
#include "fighters/rag_doll.h"
#include "fighters/system_damage.h"
#include "progression/record_codec.h"
#include "progression/setting_controller_ui.h"

namespace {
void hide(eng::ParticleSystem* p) {
    if (p) p->object().setActive(false);
}

/// Runs `spell` on the fighter while it lives: the buttons belong to the battle screen
/// and outlive the fighter (a dead fighter is removed, a revived one wires them anew).
void putSpell(eng::Button* button, PlayerManager& fighter, void (PlayerManager::*spell)()) {
    if (!button) return;
    // Without this, wiring a button again would stack listeners and one press would cast several
    // times.
    button->removeAllListeners();
    button->addListener([ref = eng::Ref<PlayerManager>(fighter), spell] {
        if (PlayerManager* p = ref.get()) (p->*spell)();
    });
}
}  // namespace

void PlayerManager::wireSpells(SpellButtons* joy) {
    if (!joy) return;
    putSpell(joy->spell1.get(), *this, &PlayerManager::HealSpell);
    putSpell(joy->spell2.get(), *this, &PlayerManager::Protect);
    putSpell(joy->spell3.get(), *this, &PlayerManager::Freeze);
    putSpell(joy->spell4.get(), *this, &PlayerManager::Block);
}

void PlayerManager::start() {
    // In the game scene the settings live on the menu, not on the fighter's template.
    if (!setting) setting = scene().findObjectOfType<SettingControllerUI>(true);
    audioManager = Audio::instance;
    if (!audioManager) eng::log::info("No found any audio");
    wireSpells(setJoy.get());
    wireSpells(setJoy2.get());
    // `update` counts `timeProtect` down, so the full length is saved here before the first
    // protection can run.
    beforeTimeProtect = timeProtect;
    // Taken from the hit points at start, not from `maxHP`: 100 HP gives heals of 20.
    spellHP = HP * 20 / 100;
    // The lists are rebuilt from empty so that a repeated `start` does not enter the same parts
    // twice.
    hinge.clear();
    for (auto* j : getComponentsInChildren<eng::HingeJoint2D>()) hinge.emplace_back(j);
    anim.clear();
    for (auto* a : getComponentsInChildren<eng::Animator>()) anim.emplace_back(a);
    rb2d = getComponent<eng::Rigidbody2D>();
    pick = getComponent<WeaponHand>();
    body.clear();
    for (auto* b : getComponentsInChildren<AnimationController>()) body.emplace_back(b);
    // The effects stay hidden until their spell activates them through `showAndPlay`.
    hide(heal.get());
    hide(PowSpell.get());
    hide(protectSpell.get());
}

void PlayerManager::update() {
    if (setting) Activevibration = setting->Vibration;
    if (slider) slider->setValue(HP);
    if (sliderPVP) sliderPVP->setValue(HP);

    // Protection works by zeroing the three damage figures each frame in place of copying them
    // from `systemDamage`. A contact still plays its sound and pushes the body, because the
    // knock-back factors are left alone.
    if (protect) {
        trueReceiveDamage = 0;
        trueReceiveDamageSkill = 0;
        trueReceiveDamageBase = 0;
        timeProtect -= scene().time().deltaTime;
        if (timeProtect <= 0) {
            protect = false;
            hide(protectSpell.get());
            // Refilled for the next cast. The damage figures stay zero until the next `update`
            // copies them again.
            timeProtect = beforeTimeProtect;
        }
    } else if (systemDamage) {
        trueReceiveDamage = systemDamage->trueDamageEnemy;
        trueReceiveDamageSkill = systemDamage->trueDamageSkillEnemy;
        trueReceiveDamageBase = systemDamage->damageBase;
        forceKBReceive = systemDamage->trueKnockBEnemy;
        forceKBBase = systemDamage->KnockBase;
    }

    // Written in protected frames too, since protection limits only what this fighter receives.
    if (systemDamage) {
        systemDamage->trueDamagePlayer = trueDamage;
        systemDamage->trueKnockBPlayer = forceKB;
        systemDamage->local = transform().position();
        systemDamage->trueDamageSkillPlayer = trueDamageSkill;
    }

    if (HP > 0) {
        // The last position recorded alive is where the dead root is held below.
        newLocal = transform().position();
    } else {
        // Struck below zero on the root alone: no limb's message ran the death test.
        if (!falling_) fall();
        // A dead fighter's hand counts as empty, it stays where it died and makes no
        // more hit sounds.
        if (pick) pick->letGo();
        // `play` ignores an empty name, so clearing both names silences later contacts.
        nameSoundPunch.clear();
        nameSoundPunch2.clear();
        // Repeated each frame, because a contact can still give the dead root a velocity.
        transform().setPosition(newLocal);
    }

    if (systemDamage) systemDamage->timeP1 = timeCDWeapon;
}

// These values reach `systemDamage` only at the next `update`.
void PlayerManager::holdWeapon(float damage, float skillDamage, float knockBack) {
    trueDamage = damage;
    trueDamageSkill = skillDamage;
    forceKB = knockBack;
}

void PlayerManager::onTriggerEnter(eng::Collider& other) {
    const std::string& t = other.object().tag();
    struct Row {
        std::string_view tag;
        // Points at the live field, so the hit takes the figure `update` last wrote, including the
        // zero set by protection.
        float* damage;
        float k;
        float scale;
    };
    // Traps share the bare-hand damage figure but use their own fixed push of 2.5, so a trap
    // pushes the same whatever the enemy's knock-back is.
    const Row rows[] = {
        {tag::weaponEnemy, &trueReceiveDamage, forceKBReceive, 25},
        {tag::skillE, &trueReceiveDamageSkill, forceKBReceive, 25},
        {tag::weaponBaseE, &trueReceiveDamageBase, forceKBBase, 33},
        {tag::trap, &trueReceiveDamageBase, 2.5f, 25},
    };
    for (const Row& r : rows) {
        if (t != r.tag) continue;
        // Hit points may drop below zero here. Death is not tested at this point; a limb message
        // or the next `update` does that.
        HP -= *r.damage;
        play(nameSoundPunch2);
        rag_doll::knockBack(rb2d.get(), object(), other.object(), r.k, r.scale);
    }
}

void PlayerManager::play(const std::string& name) {
    if (audioManager && !name.empty()) audioManager->PlaySound(name);
}

void PlayerManager::flash(eng::Slider* bar) {
    if (!bar) return;
    if (auto* hp = bar->getComponent<ControllerHPBar>()) hp->attack();
}

// The hit points were already taken by the root's trigger, so `kind` only selects the feedback.
// Bare-hand hits do not shake the camera and traps do not vibrate.
void PlayerManager::onHit(Hit kind) {
    // The trap sound is a fixed name, so it still plays after death has cleared `nameSoundPunch`.
    play(kind == Hit::Trap ? std::string("hurt2") : nameSoundPunch);
    if (localPVP)
        flash(sliderPVP.get());
    else if (HP > 0)
        flash(slider.get());
    if (kind != Hit::Base && shake) shake->activeShake();
    if (kind != Hit::Trap && Activevibration) eng::vibrate();
    if (HP <= 0) {
        fall();
    } else {
        // A hit that leaves the fighter alive withdraws an earlier death flag, here and in the
        // shared `systemDamage`.
        trueDeath = false;
        if (systemDamage) systemDamage->trueDeath = false;
    }
}

void PlayerManager::fall() {
    // Set first so that `update` does not start the fall again on the following frames. `onHit`
    // does not check it, so a limb hit on a dead fighter runs these steps again.
    falling_ = true;
    sendHideBody();
    // This wait and the removal below run side by side: one announces the defeat after
    // `timeDelayLose`, the other destroys the object after `timeTrueDeath`.
    startRoutine(waitToDeath());
    rag_doll::takeApart(hinge, anim);
    startRoutine(rag_doll::removeAfter(*this, timeTrueDeath));
}

void PlayerManager::Damage(float) {
    onHit(Hit::Weapon);
}
void PlayerManager::DamageBySkill(float) {
    onHit(Hit::Skill);
}
void PlayerManager::DamageBase(float) {
    onHit(Hit::Base);
}
void PlayerManager::DamageTrap(float) {
    onHit(Hit::Trap);
}

// Hits on player 1 are counted only by the two-player controller.
void PlayerManager::sumHit() {
    // Outside the two-player mode the link is empty and the hit is not counted.
    if (localPVP) localPVP->sendMessage("sumHitP1");
}
void PlayerManager::sumHitHead() {
    if (localPVP) localPVP->sendMessage("sumHitHeadP1");
}

void PlayerManager::offAudio() {
    if (audioManager) audioManager->StopSound(nameSoundPunch);
}

void PlayerManager::sendHideBody() {
    rag_doll::letGo(body);
}

eng::Routine PlayerManager::waitToDeath() {
    // Without a `systemDamage` the defeat is announced after one second.
    co_await eng::wait(systemDamage ? systemDamage->timeDelayLose : 1.0f);
    trueDeath = true;
    if (systemDamage) systemDamage->trueDeath = true;
    if (eng::Object* pvp = localPVP.get()) {
        // The link is dropped before sending, so a second running copy of this routine finds it
        // empty and "deathP1" goes out once.
        localPVP = nullptr;
        pvp->sendMessage("deathP1");
    }
}

// The gate for all four spells: a dead fighter gets false and no use is counted. A missing quest
// does not block the spell.
bool PlayerManager::countSpell() {
    if (HP <= 0) return false;
    if (quest) quest->number += 1;
    return true;
}

namespace {
void showAndPlay(eng::ParticleSystem* p, bool clearFirst) {
    if (!p) return;
    // The object was hidden at start or when protection ended, so it is activated before playing.
    p->object().setActive(true);
    // Removes particles left from an earlier cast, so the effect starts afresh.
    if (clearFirst) p->clear();
    p->play();
}
}  // namespace

void PlayerManager::HealSpell() {
    if (!countSpell()) return;
    play(nameSoundHeal);
    showAndPlay(heal.get(), true);
    // Capped at `maxHP`: with 90 HP, a heal of 20 and a ceiling of 100, the result is 100.
    HP = std::min(maxHP, HP + spellHP);
}

void PlayerManager::Protect() {
    if (!countSpell()) return;
    play(nameSoundProtect);
    showAndPlay(protectSpell.get(), true);
    protect = true;
    // A new cast during protection restarts the full time and does not add to it: 12 s left of 30
    // becomes 30, not 42.
    timeProtect = beforeTimeProtect;
}

void PlayerManager::Freeze() {
    if (!countSpell()) return;
    play(nameSoundFrezze);
    // Whichever battle controller is above (adventure or survival) answers it.
    for (eng::Object* up = object().parent(); up; up = up->parent()) up->sendMessage("FreezeEnemy");
    eng::log::info("nothing happen");
}

void PlayerManager::Block() {
    if (!countSpell()) return;
    play(nameSoundPower);
    showAndPlay(PowSpell.get(), false);
    // Only raises a flag on the shared object; nothing here lowers it again.
    if (systemDamage) systemDamage->knockBack = true;
}

// The message strings are the names that `sendMessage` callers use, so renaming a method must
// leave its string unchanged.
void PlayerManager::describe(eng::TypeInfo<PlayerManager>& t) {
    t.ref("setting", &PlayerManager::setting)
        .field("Activevibration", &PlayerManager::Activevibration)
        .ref("slider", &PlayerManager::slider)
        .ref("sliderPVP", &PlayerManager::sliderPVP)
        .field("HP", &PlayerManager::HP)
        .field("trueDamage", &PlayerManager::trueDamage)
        .field("trueDamageSkill", &PlayerManager::trueDamageSkill)
        .field("trueReceiveDamage", &PlayerManager::trueReceiveDamage)
        .field("trueReceiveDamageSkill", &PlayerManager::trueReceiveDamageSkill)
        .field("trueReceiveDamageBase", &PlayerManager::trueReceiveDamageBase)
        .field("timeTrueDeath", &PlayerManager::timeTrueDeath)
        .field("forceKB", &PlayerManager::forceKB)
        .field("forceKBReceive", &PlayerManager::forceKBReceive)
        .field("forceKBBase", &PlayerManager::forceKBBase)
        .field("trueDeath", &PlayerManager::trueDeath)
        .ref("setJoy", &PlayerManager::setJoy)
        .ref("setJoy2", &PlayerManager::setJoy2)
        .ref("systemDamage", &PlayerManager::systemDamage)
        .ref("shake", &PlayerManager::shake)
        .ref("pick", &PlayerManager::pick)
        .field("maxHP", &PlayerManager::maxHP)
        .field("spellHP", &PlayerManager::spellHP)
        .field("protect", &PlayerManager::protect)
        .field("timeProtect", &PlayerManager::timeProtect)
        .field("quest", &PlayerManager::quest)
        .ref("heal", &PlayerManager::heal)
        .ref("protectSpell", &PlayerManager::protectSpell)
        .ref("FreezeSpell", &PlayerManager::FreezeSpell)
        .ref("PowSpell", &PlayerManager::PowSpell)
        .field("nameSoundPunch", &PlayerManager::nameSoundPunch)
        .field("nameSoundPunch2", &PlayerManager::nameSoundPunch2)
        .field("nameSoundHeal", &PlayerManager::nameSoundHeal)
        .field("nameSoundProtect", &PlayerManager::nameSoundProtect)
        .field("nameSoundFrezze", &PlayerManager::nameSoundFrezze)
        .field("nameSoundPower", &PlayerManager::nameSoundPower)
        .field("timeCDWeapon", &PlayerManager::timeCDWeapon)
        .message("Damage", &PlayerManager::Damage)
        .message("DamageBySkill", &PlayerManager::DamageBySkill)
        .message("DamageBase", &PlayerManager::DamageBase)
        .message("DamageTrap", &PlayerManager::DamageTrap)
        .message("sumHit", &PlayerManager::sumHit)
        .message("sumHitHead", &PlayerManager::sumHitHead)
        .message("offAudio", &PlayerManager::offAudio)
        .message("HealSpell", &PlayerManager::HealSpell)
        .message("Protect", &PlayerManager::Protect)
        .message("Freeze", &PlayerManager::Freeze)
        .message("Block", &PlayerManager::Block);
}
