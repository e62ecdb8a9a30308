/*
 * Builds survival battles from templates and puts the player into them. A delayed start and a
 * reload both end in startBattle, which creates the battle and then its fighter through
 * createPlayer. The revival uses createPlayer too, but on the battle that running finds, so that
 * battle's counters stay as they are.
 */
#include "modes/survival/create_survival.h"

#include "enemies/ai.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "modes/end_battle.h"
#include "modes/worn_costume.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "modes/battle_ui.h"
#include "modes/survival/local_for_survival.h"
#include "modes/survival/menu_call.h"

void CreateSurvival::ActionWaveSur() {
    callMenu(object(), "unActivelAllButton");
    startRoutine(delayedStart());
}

eng::Routine CreateSurvival::delayedStart() {
    co_await eng::wait(0.75f);
    callMenu(object(), "GamePlayUI");
    startBattle();
}

LocalForSurvival* CreateSurvival::startBattle() {
    std::vector<const eng::Object*> templates;
    // Empty slots are left out before the draw, so a random index cannot land on one. With three
    // usable templates the index is 0, 1 or 2.
    for (const auto& w : wave)
        if (w) templates.push_back(w.get());
    if (templates.empty()) return nullptr;
    const auto& drawn = *templates[eng::random().range(0, static_cast<int>(templates.size()))];
    eng::Object& battle = scene().instantiate(drawn, battleParent.get());
    auto* local = battle.getComponent<LocalForSurvival>();
    // The HUD is handed over before the battle is switched on, and a HUD the template already
    // names is kept.
    if (local && !local->battleUI) local->battleUI = battleUI;
    battle.setActive(true);
    if (local) createPlayer(*local);
    return local;
}

void CreateSurvival::createPlayer(LocalForSurvival& local) {
    if (!player || !local.player) return;
    eng::Object& spawn = *local.player;
    eng::Object& fighter = scene().instantiate(*player, &spawn);
    wearWornCostume(fighter);
    fighter.setActive(true);
    fighter.transform().setPosition(spawn.transform().position());
    // Fills only an empty reference, so a caller replacing the fighter must clear it first, as
    // RivivalPlayer does.
    if (!local.playerManager) local.playerManager = fighter.getComponent<PlayerManager>();
}

LocalForSurvival* CreateSurvival::running() const {
    for (LocalForSurvival* l : scene().findObjectsOfType<LocalForSurvival>())
        if (!l->object().destroyRequested()) return l;
    return nullptr;
}

void CreateSurvival::ReloadWaveSur() {
    // The old battle is ended before the new one is created; with none running this is simply a
    // start without the delay.
    if (LocalForSurvival* old = running()) endBattle(old->object());
    callMenu(object(), "GamePlayUI");
    startBattle();
}

void CreateSurvival::RivivalPlayer() {
    LocalForSurvival* local = running();
    if (!local) return;
    callMenu(object(), "GamePlayUI");
    local->object().setActive(true);
    local->secondchange = true;
    // Cleared so that createPlayer registers the new fighter. If the template or spawn point is
    // empty it stays null, and the method stops before touching the referee or the enemies.
    local->playerManager = nullptr;
    createPlayer(*local);
    PlayerManager* revived = local->playerManager.get();
    if (!revived) return;
    revived->Block();
    // The dead fighter's record would keep the referee showing the loss: the revived
    // fighter plays on.
    if (SystemDamage* referee = local->system.get()) referee->trueDeath = referee->loser = false;
    // The enemies' targets were set for the earlier fighter, so each AI below the battle is
    // pointed at the new one.
    for (AI* ai : local->object().getComponentsInChildren<AI>()) ai->target = revived->object();
}

void CreateSurvival::RivivalPlayerClone() {
    LocalForSurvival* local = running();
    if (!local) return;
    callMenu(object(), "GamePlayUI");
    local->object().setActive(true);
    // The controller copies this flag to the referee in its update, after which RefereeScreens
    // chooses GameOver2 instead of GameOver.
    local->secondchange = true;
}

void CreateSurvival::describe(eng::TypeInfo<CreateSurvival>& t) {
    t.field("wave", &CreateSurvival::wave)
        .ref("player", &CreateSurvival::player)
        .ref("battleParent", &CreateSurvival::battleParent)
        .ref("battleUI", &CreateSurvival::battleUI)
        .message("ActionWaveSur", &CreateSurvival::ActionWaveSur)
        .message("ReloadWaveSur", &CreateSurvival::ReloadWaveSur)
        .message("RivivalPlayer", &CreateSurvival::RivivalPlayer)
        .message("RivivalPlayerClone", &CreateSurvival::RivivalPlayerClone);
}
