/*
 * Starts two-player battles, either after a short delay or, on a reload, at once. Both ways end in
 * `startBattle`, which draws an arena, supplies its HUD, activates it and then places the
 * fighters. The order matters: `placeFighter` takes the HUD from the arena, and links each fighter
 * before activating it. The running battle isn't kept in a field; `running` searches the scene for
 * it.
 */
#include "modes/pvp/create_pvp.h"

#include "enemies/enemy_manager.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "modes/end_battle.h"
#include "modes/worn_costume.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "fighters/player_manager.h"
#include "modes/pvp/controller_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/survival/menu_call.h"
#include "weapons/pick_weapon.h"

namespace {
/// Each player's controls and bar on the HUD are set on the fighter before its start, which
/// wires them; player 1 reports to the arena through its link (player 2, of the enemy side,
/// finds the arena by itself).
void linkFighter(eng::Object& fighter, LocalForPVP& arena, ControllerPvP* hud) {
    // One function serves both sides, and the components on the copy decide which links are made:
    // `PlayerManager` and `PickWeapon` for player 1, `EnemyManager` and `PickWeaponP2` for player
    // 2.
    if (auto* one = fighter.getComponent<PlayerManager>()) {
        one->localPVP = arena.object();
        if (hud) one->sliderPVP = hud->P1Sider;
    }
    if (!hud) return;
    if (auto* two = fighter.getComponent<EnemyManager>()) two->Slider = hud->P2Sider;
    if (auto* hand = fighter.getComponent<PickWeapon>()) {
        hand->PVP = hud;
        if (hud->P1Thow) hand->text = hud->P1Thow->object().getComponentInChildren<eng::Text>();
    }
    if (auto* hand = fighter.getComponent<PickWeaponP2>()) {
        hand->PVP = hud;
        if (hud->P2Thow) hand->text = hud->P2Thow->object().getComponentInChildren<eng::Text>();
    }
}

void placeFighter(eng::Scene& scene, const eng::Ref<eng::Object>& fighter,
                  const eng::Ref<eng::Object>& spawn, LocalForPVP& arena) {
    if (!fighter || !spawn) return;
    eng::Object& copy = scene.instantiate(*fighter, spawn.get());
    wearWornCostume(copy);
    linkFighter(copy, arena, arena.PVP.get());
    copy.setActive(true);
    // Puts the fighter exactly on the spawn point, whatever offset its template carried.
    copy.transform().setPosition(spawn->transform().position());
}
}  // namespace

void CreatePVP::ActionWavePVP() {
    // Sent at once, while the switch to the battle screens waits for the routine.
    callMenu(object(), "unActivelAllButton");
    startRoutine(delayedStart());
}

eng::Routine CreatePVP::delayedStart() {
    co_await eng::wait(0.75f);
    callMenu(object(), "GamePlayUIPVP");
    startBattle();
}

LocalForPVP* CreatePVP::startBattle() {
    std::vector<const eng::Object*> arenas;
    // Empty slots are left out first, so the draw can't land on one. The index relies on `range`
    // excluding its upper end: three usable arenas give 0, 1 or 2.
    for (const auto& w : wave)
        if (w) arenas.push_back(w.get());
    if (arenas.empty()) return nullptr;
    const auto& drawn = *arenas[eng::random().range(0, static_cast<int>(arenas.size()))];
    eng::Object& arena = scene().instantiate(drawn, battleParent.get());
    auto* local = arena.getComponent<LocalForPVP>();
    // An arena's own HUD takes precedence. This has to come before the fighters are placed, since
    // they are linked to `local->PVP`.
    if (local && !local->PVP) local->PVP = PVP;
    arena.setActive(true);
    // Without a controller there are no spawn points to read, so no fighter is placed.
    if (!local) return nullptr;
    placeFighter(scene(), Played1, local->played1, *local);
    placeFighter(scene(), Played2, local->played2, *local);
    return local;
}

LocalForPVP* CreatePVP::running() const {
    for (LocalForPVP* l : scene().findObjectsOfType<LocalForPVP>())
        if (!l->object().destroyRequested()) return l;
    return nullptr;
}

void CreatePVP::ReloadWavePVP() {
    // Uses this component's own reference, because the arena drops its `PVP` once the winner is
    // shown.
    if (PVP) PVP->HidePopUp();
    if (LocalForPVP* old = running()) endBattle(old->object());
    callMenu(object(), "GamePlayUIPVP");
    startBattle();
}

void CreatePVP::describe(eng::TypeInfo<CreatePVP>& t) {
    t.field("wave", &CreatePVP::wave)
        .ref("Played1", &CreatePVP::Played1)
        .ref("Played2", &CreatePVP::Played2)
        .ref("PVP", &CreatePVP::PVP)
        .ref("battleParent", &CreatePVP::battleParent)
        .message("ActionWavePVP", &CreatePVP::ActionWavePVP)
        .message("ReloadWavePVP", &CreatePVP::ReloadWavePVP);
}
