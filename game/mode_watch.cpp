/*
 * Each late update first hands last frame's newcomers to the report and the camera, then scans the
 * running battle for fighters and refreshes what the autopilots steer, hold and aim at. Fighters
 * are recognised by object address, against the report's records and the waiting list. `watchMode`
 * puts the watch, its report and its pilots on one object of their own, and the battle is asked
 * for anew through the callback, so no root is kept between frames.
 */
#include "game/mode_watch.h"

#include "enemies/enemy_manager.h"
#include "engine/render/camera.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

bool ModeWatch::known(const eng::Object& o) const {
    for (const FighterRecord& f : report->fighters)
        if (f.fighter.get() == &o) return true;
    // The list is emptied before each scan, so here it holds that scan's newcomers: an object met
    // twice is queued once.
    for (const auto& [p, side] : pending_)
        if (p.get() == &o) return true;
    return false;
}

void ModeWatch::join(eng::Object& o, const char* side) {
    report->join(o, side);
    if (auto* camera = MultipleTargetsCamera::Instance.get()) camera->targets.emplace_back(o);
    if (auto* follow = scene().findObjectOfType<eng::FollowCamera>(true)) follow->addMember(o);
}

void ModeWatch::lateUpdate() {
    if (!report) return;
    // A fighter destroyed while it waited reads as null and is dropped.
    for (const auto& [o, side] : pending_)
        if (o) join(*o, side);
    pending_.clear();
    eng::Object* root = battle ? battle() : nullptr;
    if (!root) return;
    // Each battle brings its stick drive; two players each push their own stick.
    Pull* pull = root->getComponentInChildren<Pull>();
    if (pilot) pilot->pull = pull;
    // `watchMode` adds the second pilot only beside the first, so `pilot` needs no check here.
    // With a null `stick` a pilot falls back to the pull's `JS`.
    if (pilot2) {
        pilot2->pull = pull;
        pilot->stick = pull ? pull->P1.get() : nullptr;
        pilot2->stick = pull ? pull->P2.get() : nullptr;
    }
    PlayerManager* one = nullptr;
    for (PlayerManager* p : root->getComponentsInChildren<PlayerManager>()) {
        if (p->HP > 0 && !one) one = p;
        if (!known(p->object())) pending_.emplace_back(p->object(), "player");
    }
    std::vector<eng::Ref<EnemyManager>> living;
    EnemyManager* two = nullptr;
    // Player 2 is an `EnemyManager` with `P2` set, so while alive it is also among the first
    // pilot's targets.
    for (EnemyManager* e : root->getComponentsInChildren<EnemyManager>()) {
        if (e->HP > 0) living.emplace_back(e);
        if (e->P2 && e->HP > 0 && !two) two = e;
        if (!known(e->object())) pending_.emplace_back(e->object(), e->P2 ? "player2" : "enemy");
    }
    if (pilot) {
        // With no player standing, `one` is null: the first pilot's hand empties and the second
        // loses its foe.
        pilot->player = one;
        pilot->hand = one ? one->getComponent<PickWeapon>() : nullptr;
        pilot->enemies = std::move(living);
    }
    if (pilot2) {
        pilot2->self = two ? &two->object() : nullptr;
        pilot2->hand = two ? two->getComponent<PickWeaponP2>() : nullptr;
        pilot2->foe = one ? &one->object() : nullptr;
    }
}

ModeWatch& watchMode(eng::Scene& scene, std::function<eng::Object*()> battle, bool autopilot,
                     bool twoPilots) {
    auto& watch = scene.createObject("ModeWatch").addComponent<ModeWatch>();
    watch.battle = std::move(battle);
    watch.report = watch.object().addComponent<SandboxReport>();
    if (autopilot) {
        watch.pilot = watch.object().addComponent<Autopilot>();
        if (twoPilots) {
            auto& two = watch.object().addComponent<Autopilot>();
            two.skillAction = "skill2";
            two.throwAction = "throw2";
            watch.pilot2 = two;
        }
    }
    return watch;
}
