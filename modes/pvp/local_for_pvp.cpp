/*
 * Runs one two-player arena. Fighters report hits and deaths through messages or the
 * `EnemyCounter` overrides, which only change counters and flags; `update` turns those into best
 * combos and a winner. Counters are kept for the player who was hit, so a winner's score is read
 * from the loser's side. Weapon upkeep runs on two countdowns refilled from copies saved in
 * `start`, which therefore has to run before the first `update`. Dropped weapons are children of
 * the arena tagged `unweapon`, and that is how they are found again for counting and sweeping.
 */
#include "modes/pvp/local_for_pvp.h"

#include <string>

#include "core/combat.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "fighters/system_damage.h"
#include "modes/pvp/controller_pvp.h"
#include "progression/weapon.h"
#include "progression/weapon_manager.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"

namespace {
constexpr int kCheapWeapon = 12500;  // weapons up to this price drop even when not owned
}

void LocalForPVP::onEnable() {
    if (eng::Ads* ads = eng::Ads::instance()) ads->hideBanner();
}

void LocalForPVP::start() {
    numberW = 0;
    // The two timers are themselves the countdowns, so their configured lengths are saved here
    // before `update` uses them up.
    timecloneBorn = timeToBornWeapon;
    timecloneDestroy = timeToDestroyWeapon;
    if (system) timetest = system->timeCombo;
    Player1Death = Player2Death = false;
    if (group) group->setActive(true);
}

void LocalForPVP::update() {
    // Membership is tested each frame, so the group is added once and not stacked, and is put back
    // if it ever leaves the target list.
    if (camera && group) {
        bool following = false;
        for (const eng::FollowTarget& t : camera->targets)
            following |= t.target.get() == group.get();
        if (!following) camera->addMember(*group);
    }
    const float dt = scene().time().deltaTime;
    // A run enters the best score only when its window closes. With a 2 s window, hits at 0, 1 and
    // 2.5 s each reopen it; it closes at 4.5 s with a run of 3, which replaces a best of 2. Later
    // idle frames compare a run of 0 and change nothing.
    const auto comboStep = [dt](float& window, int& run, int& best) {
        window -= dt;
        if (window > 0) return;
        if (run > best) best = run;
        run = 0;
    };
    comboStep(comboTestTimeP1, comboCloneP1, comboP1);
    comboStep(comboTestTimeP2, comboCloneP2, comboP2);
    // The first death noticed decides; both in one frame make player 2 the winner.
    if (!waiting_ && (Player1Death || Player2Death)) {
        // Never cleared again, so an arena starts at most one winner routine, even after the
        // routine resets the death flags.
        waiting_ = true;
        startRoutine(Player1Death ? waitToSendP2() : waitToSendP1());
    }
    CheckALlWeaponOnMap();
}

// Player 1's score is what landed on player 2, hence the `P2` counters. A `timeDelayWin` of 2
// waits 3 s; without a referee the wait is 1 + 1 = 2 s. `winner` is set even when there is no HUD
// to show it.
eng::Routine LocalForPVP::waitToSendP1() {
    co_await eng::wait((system ? system->timeDelayWin : 1.0f) + 1);
    if (winner == 0) winner = 1;
    if (PVP) PVP->Player1Win(sumHitHeadsP2, comboP2);
    PVP = nullptr;
    Player1Death = Player2Death = false;
}

eng::Routine LocalForPVP::waitToSendP2() {
    co_await eng::wait((system ? system->timeDelayWin : 1.0f) + 1);
    if (winner == 0) winner = 2;
    // Mirrors the other routine: player 2 is credited with the head hits and combo counted on
    // player 1.
    if (PVP) PVP->Player2Win(sumHitHeadsP1, comboP1);
    PVP = nullptr;
    Player1Death = Player2Death = false;
}

void LocalForPVP::sumHitP1() {
    sumHitsP1 += 1;
    // Each hit restarts the full window, so a combo lasts as long as the gaps between hits stay
    // shorter than `timetest`. At 0 a hit still counts as a run of 1, closed by the next `update`;
    // a negative window counts hits but no combos.
    comboTestTimeP1 = timetest;
    if (timetest >= 0) comboCloneP1 += 1;
}
void LocalForPVP::sumHitHeadP1() {
    sumHitHeadsP1 += 1;
}
void LocalForPVP::deathP1() {
    Player1Death = true;
}
void LocalForPVP::sumHitP2() {
    sumHitsP2 += 1;
    comboTestTimeP2 = timetest;
    if (timetest >= 0) comboCloneP2 += 1;
}
void LocalForPVP::sumHitHeadP2() {
    sumHitHeadsP2 += 1;
}
void LocalForPVP::deathP2() {
    Player2Death = true;
}

// A weapon is free while it is active and carries the `unweapon` tag. Swept weapons and the hidden
// copies of `DropWeapon2` are inactive, so they don't count towards the limit.
std::vector<eng::Object*> LocalForPVP::freeWeapons() const {
    std::vector<eng::Object*> free;
    for (WeaponController* w : object().getComponentsInChildren<WeaponController>())
        if (w->isActiveAndEnabled() && w->object().compareTag(tag::unweapon))
            free.push_back(&w->object());
    return free;
}

void LocalForPVP::CheckALlWeaponOnMap() {
    const float dt = scene().time().deltaTime;
    timeToBornWeapon -= dt;
    if (timeToBornWeapon <= 0) {
        for (eng::Object* w : freeWeapons()) {
            eng::log::info(w->name());
            numberW += 1;
        }
        // With a limit of 2, one free weapon leads to a drop and disarms the sweep; two free
        // weapons arm it and nothing drops.
        if (numberW < numberAcceptWeapon) {
            eng::log::info("ok");
            DropWeapon();
            // Disarming doesn't refill the sweep's countdown: if 2 of its 5 s were used, the next
            // arming goes on from 3.
            checkToDestroyALL = false;
        } else {
            checkToDestroyALL = true;
        }
        numberW = 0;
        timeToBornWeapon = timecloneBorn;
    }
    if (!checkToDestroyALL) return;
    timeToDestroyWeapon -= dt;
    if (timeToDestroyWeapon > 0) return;
    // The sweep deactivates weapons instead of destroying them, and `AllWeapon` keeps a reference
    // to each. `freeWeapons` returns its own list, so switching weapons off doesn't disturb the
    // loop.
    for (eng::Object* w : freeWeapons()) {
        hideDropMarkers();
        AllWeapon.emplace_back(w);
        w->setActive(false);
    }
    timeToDestroyWeapon = timecloneDestroy;
}

// Counts the owned or cheap weapons first, since that number picks the rule. With two or more,
// both kinds are candidates, though weapon "01" gets in only by its price. With fewer, only owned
// ones are: a single cheap weapon that isn't owned gives a count of 1, no candidates and null.
const Weapon* LocalForPVP::RandomWeaponOrigin() const {
    if (!weaponManager) return nullptr;
    const auto& all = weaponManager->weaponItem;
    int qualifying = 0;
    for (const Weapon* w : all)
        if (w && (w->checkBuy || w->cost <= kCheapWeapon)) ++qualifying;
    eng::log::info("number :" + std::to_string(qualifying));
    std::vector<const Weapon*> candidates;
    for (const Weapon* w : all) {
        if (!w) continue;
        const bool pick = qualifying >= 2
                              ? (w->checkBuy && w->id != "01") || w->cost <= kCheapWeapon
                              : w->checkBuy;
        if (pick) candidates.push_back(w);
    }
    // A catalogue without an owned weapon leaves nothing to drop: the check drops nothing.
    if (candidates.empty()) return nullptr;
    return candidates[eng::random().range(0, static_cast<int>(candidates.size()))];
}

// Simpler than `RandomWeaponOrigin`: owned or cheap is enough, with no minimum count and no
// exception for "01". It returns the template's name and creates nothing.
std::string LocalForPVP::RandomWeapon() const {
    std::vector<const Weapon*> candidates;
    if (weaponManager)
        for (const Weapon* w : weaponManager->weaponItem)
            if (w && (w->checkBuy || w->cost <= kCheapWeapon)) candidates.push_back(w);
    if (candidates.empty()) return "";
    return candidates[eng::random().range(0, static_cast<int>(candidates.size()))]->weaponPrefab;
}

eng::Object* LocalForPVP::dropAt(const Weapon& w, bool hidden) {
    const eng::Object* prefab = TemplateSource::find(scene(), w.weaponPrefab);
    if (!prefab) return nullptr;
    eng::Object& copy = scene().instantiate(*prefab, localClone, {0, 0, 0});
    if (hidden) copy.setActive(false);
    // `freeWeapons` searches the arena's children, so a copy left outside would be neither counted
    // nor swept.
    copy.setParent(&object(), true);
    copy.transform().setLocalScale(w.Scale);
    eng::Vec3 euler = copy.transform().localEulerAngles();
    // Tilts the weapon by 50 degrees on top of its template's angle: 30 becomes 80.
    euler.z += 50;
    copy.transform().setLocalEulerAngles(euler);
    if (auto* sprite = copy.getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
    // A kinematic body doesn't fall, and trigger colliders report contact without blocking, so the
    // weapon hangs at the drop point and fighters can move through it.
    if (auto* body = copy.getComponent<eng::Rigidbody2D>())
        body->setBodyType(eng::BodyType::Kinematic);
    copy.setTag(std::string(tag::unweapon));
    if (!hidden) copy.setLayer(layer::weaponLying);
    for (eng::Collider* c : copy.getComponents<eng::Collider>()) c->setIsTrigger(true);
    return &copy;
}

void LocalForPVP::hideDropMarkers() {
    if (VFX1) VFX1->setActive(false);
    if (VFX2) VFX2->setActive(false);
}

// Both markers go 2 units below the last drop: a weapon at y 5 has them at y 3. `localClone` must
// be set before this is called.
void LocalForPVP::placeVFX() {
    for (auto* v : {&VFX1, &VFX2}) {
        if (!*v) continue;
        (*v)->setActive(true);
        (*v)->transform().setPosition({localClone.x, localClone.y - 2, localClone.z});
    }
}

eng::Object* LocalForPVP::DropWeapon() {
    if (localDropWeapon.empty()) return nullptr;
    const auto& at =
        localDropWeapon[eng::random().range(0, static_cast<int>(localDropWeapon.size()))];
    // `dropAt` and `placeVFX` both read `localClone`, so it is set first. An empty drop point
    // leaves it at the previous place.
    if (at) localClone = at->transform().position();
    const Weapon* w = RandomWeaponOrigin();
    if (!w) return nullptr;
    eng::Object* drop = dropAt(*w, false);
    // The markers appear only when a copy was really made; a missing template leaves them as they
    // were.
    if (drop) placeVFX();
    return drop;
}

void LocalForPVP::DropWeapon2() {
    if (localDropWeapon.empty() || !weaponManager) return;
    const auto& at =
        localDropWeapon[eng::random().range(0, static_cast<int>(localDropWeapon.size()))];
    if (at) localClone = at->transform().position();
    RandomWeaponOrigin();
    // The copies are made inactive and share one point, so they stay out of the free weapon count
    // until something activates them.
    for (const Weapon* w : weaponManager->weaponItem)
        if (w) dropAt(*w, true);
    placeVFX();
}

void LocalForPVP::describe(eng::TypeInfo<LocalForPVP>& t) {
    using L = LocalForPVP;
    // `waiting_` isn't registered; it is purely run-time state. `sumHit`, `sumHitHead` and `death`
    // aren't messages here: they are reached as virtual calls through `EnemyCounter`.
    t.ref("camera", &L::camera)
        .ref("group", &L::group)
        .ref("played1", &L::played1)
        .ref("played2", &L::played2)
        .ref("system", &L::system)
        .ref("PVP", &L::PVP)
        .ref("weaponManager", &L::weaponManager)
        .field("localDropWeapon", &L::localDropWeapon)
        .field("numberAcceptWeapon", &L::numberAcceptWeapon)
        .field("numberW", &L::numberW)
        .field("timeToBornWeapon", &L::timeToBornWeapon)
        .field("timeToDestroyWeapon", &L::timeToDestroyWeapon)
        .field("timecloneBorn", &L::timecloneBorn)
        .field("timecloneDestroy", &L::timecloneDestroy)
        .field("checkToDestroyALL", &L::checkToDestroyALL)
        .field("AllWeapon", &L::AllWeapon)
        .field("sumHitsP1", &L::sumHitsP1)
        .field("sumHitHeadsP1", &L::sumHitHeadsP1)
        .field("sumHitsP2", &L::sumHitsP2)
        .field("sumHitHeadsP2", &L::sumHitHeadsP2)
        .field("comboP1", &L::comboP1)
        .field("comboP2", &L::comboP2)
        .field("comboCloneP1", &L::comboCloneP1)
        .field("comboCloneP2", &L::comboCloneP2)
        .field("comboTestTimeP1", &L::comboTestTimeP1)
        .field("comboTestTimeP2", &L::comboTestTimeP2)
        .field("timetest", &L::timetest)
        .field("Player1Death", &L::Player1Death)
        .field("Player2Death", &L::Player2Death)
        .field("localClone", &L::localClone)
        .ref("VFX1", &L::VFX1)
        .ref("VFX2", &L::VFX2)
        .field("winner", &L::winner)
        .message("sumHitP1", &L::sumHitP1)
        .message("sumHitHeadP1", &L::sumHitHeadP1)
        .message("deathP1", &L::deathP1)
        .message("sumHitP2", &L::sumHitP2)
        .message("sumHitHeadP2", &L::sumHitHeadP2)
        .message("deathP2", &L::deathP2)
        .message("DropWeapon2", &L::DropWeapon2);
}
