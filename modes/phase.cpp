/*
 * Drives one level button and the battle launched from it. Each physics step takes the unlock flag
 * from the `CheckPhase` above and redraws the face from `checkUnlock`, `IsStar` and `checkNext`. A
 * press copies `wave` into the scene, gives the copy's `Local` a link back to this level and
 * spawns the fighter in it. Reload and revival find the battle again by searching the scene, not
 * through a stored pointer. Ratings leave through the star controller's entries whose `phase` is
 * this component.
 */
#include "modes/phase.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "enemies/ai.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "modes/check_phase.h"
#include "modes/end_battle.h"
#include "modes/local.h"
#include "modes/star_controller.h"
#include "modes/worn_costume.h"

// Looked up here as well as in `start`, so `Save` and `Save2` have a controller to fall back on
// before `start` has run.
void Phase::awake() {
    StarC = getComponentInParent<StarController>(true);
}

void Phase::start() {
    for (eng::Image* s : {star1.get(), star2.get(), star3.get()}) {
        if (!s) continue;
        s->object().setActive(false);
        s->sprite = starSilve;
    }
    if (text) text->setActive(true);
    Me = getComponent<eng::Image>();
    if (Me) Me->sprite = Phase3;
    checkPhase = getComponentInParent<CheckPhase>(true);
    starController = getComponentInParent<StarController>(true);
}

// Both flags are settled before `show` reads them: a level with stars can't also be the next one.
// Without a `CheckPhase` above, `checkUnlock` keeps the value it was given.
void Phase::fixedUpdate() {
    if (checkPhase) checkUnlock = checkPhase->activeUnlock;
    if (IsStar > 0) checkNext = false;
    show();
    checkClear = IsStar > 0;
}

void Phase::setButton(bool on) {
    if (auto* b = getComponent<eng::Button>()) b->interactable = on;
}

void Phase::show() {
    eng::Image* stars[] = {star1.get(), star2.get(), star3.get()};
    const auto showStars = [&](bool on) {
        for (eng::Image* s : stars)
            if (s) s->object().setActive(on);
    };
    // The lock outranks the rating: a locked level hides its stars even when `IsStar` is above 0.
    if (!checkUnlock) {
        if (text) text->setActive(false);
        showStars(false);
        if (Me) Me->sprite = Phase4;
        setButton(false);
        return;
    }
    setButton(true);
    if (text) text->setActive(true);
    if (IsStar == 0) {
        showStars(false);
        if (Me) Me->sprite = checkNext ? Phase2 : Phase3;
        return;
    }
    showStars(true);
    // Star k is gold from a rating of k + 1 up. With `IsStar` 2 the tests are 2 >= 1, 2 >= 2 and 2
    // >= 3, giving gold, gold, silver.
    for (int k = 0; k < 3; ++k)
        if (stars[k]) stars[k]->sprite = IsStar >= k + 1 ? starGold : starSilve;
    if (Me) Me->sprite = Phase1;
}

void Phase::createPlayer(Local& local) {
    if (!Played || !local.played) return;
    eng::Object& spawn = *local.played;
    eng::Object& player = scene().instantiate(*Played, &spawn);
    wearWornCostume(player);
    player.setActive(true);
    player.transform().setPosition(spawn.transform().position());
    // Filled only when empty, so a caller that replaces the fighter has to clear the old reference
    // first, as `RivivalPlayer` does.
    if (!local.playerManager) local.playerManager = player.getComponent<PlayerManager>();
}

void Phase::showBattleScreens() {
    // The menu's own screen switch: the first ancestor with a component that answers it
    // (the menu lies above the level select; without one nothing is switched).
    for (eng::Object* o = object().parent(); o; o = o->parent())
        for (const auto& c : o->components())
            if (c->type().message("GamePlayUI")) {
                o->sendMessage("GamePlayUI");
                return;
            }
}

void Phase::ActionWave() {
    showBattleScreens();
    if (!wave) return;
    // One battle at a time: where the level select stays in view over a battle (opened on
    // its own), a second level's button ends the first rather than stacking another.
    if (Local* old = running()) endBattle(old->object());
    eng::Object& battle = scene().instantiate(*wave, battleParent.get());
    battle.setActive(true);
    if (auto* local = battle.getComponent<Local>()) {
        local->Phase = this;
        createPlayer(*local);
    }
}

// Returns the first battle not already marked for destruction, whichever level launched it. A
// battle that is on its way out must not be revived or ended a second time.
Local* Phase::running() const {
    for (Local* l : scene().findObjectsOfType<Local>())
        if (!l->object().destroyRequested()) return l;
    return nullptr;
}

void Phase::ReloadWave() {
    if (Local* old = running()) endBattle(old->object());
    ActionWave();
}

void Phase::RivivalPlayer() {
    Local* local = running();
    if (!local) return;
    showBattleScreens();
    local->object().setActive(true);
    local->secondchange = true;
    // Without this, `createPlayer` would keep the dead fighter's manager, and the steps below
    // would act on that one.
    local->playerManager = nullptr;
    createPlayer(*local);
    PlayerManager* player = local->playerManager.get();
    if (!player) return;
    player->Block();
    // The dead fighter's record would keep the referee showing the loss: the revived
    // fighter plays on.
    if (SystemDamage* referee = local->system.get()) {
        referee->trueDeath = false;
        referee->loser = false;
    }
    // The enemies were aiming at the dead fighter, so each `AI` under the battle is pointed at the
    // new one.
    for (AI* ai : local->object().getComponentsInChildren<AI>()) ai->target = player->object();
}

void Phase::RivivalPlayerClone() {
    Local* local = running();
    if (!local) return;
    local->object().setActive(true);
    local->secondchange = true;
}

// Writes `IsStar` as it stands, even if it is lower than the entry's old value; `Save2` is the one
// that can only raise it.
void Phase::Save() {
    StarController* stars = starController ? starController.get() : StarC.get();
    if (!stars) return;
    for (test& entry : stars->Phase)
        if (entry.phase.get() == this) entry.Star = IsStar;
    stars->SaveStar();
}

void Phase::Save2() {
    // A stored 2 with 3 stars now becomes 3 and is saved; a stored 3 with 2 now returns here, and
    // the star file isn't touched.
    if (IsStar >= IsStarClone) return;
    IsStar = IsStarClone;
    StarController* stars = starController ? starController.get() : StarC.get();
    if (!stars) return;
    for (test& entry : stars->Phase)
        if (entry.phase.get() == this) entry.Star = IsStar;
    stars->SaveStar();
}

// `Me`, `checkPhase`, `StarC` and `starController` are absent because `awake` and `start` find
// them at run time. `Save` and `Save2` aren't messages, so they have to be called directly.
void Phase::describe(eng::TypeInfo<Phase>& t) {
    t.field("IsStar", &Phase::IsStar)
        .field("IsStarClone", &Phase::IsStarClone)
        .field("checkClear", &Phase::checkClear)
        .field("checkNext", &Phase::checkNext)
        .field("checkUnlock", &Phase::checkUnlock)
        .field("starGold", &Phase::starGold)
        .field("starSilve", &Phase::starSilve)
        .field("Phase1", &Phase::Phase1)
        .field("Phase2", &Phase::Phase2)
        .field("Phase3", &Phase::Phase3)
        .field("Phase4", &Phase::Phase4)
        .ref("star1", &Phase::star1)
        .ref("star2", &Phase::star2)
        .ref("star3", &Phase::star3)
        .ref("text", &Phase::text)
        .ref("wave", &Phase::wave)
        .ref("Played", &Phase::Played)
        .ref("battleParent", &Phase::battleParent)
        .message("ActionWave", &Phase::ActionWave)
        .message("ReloadWave", &Phase::ReloadWave)
        .message("RivivalPlayer", &Phase::RivivalPlayer)
        .message("RivivalPlayerClone", &Phase::RivivalPlayerClone);
}
