#include "game/play_on.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "fighters/player_manager.h"
#include "modes/battle_ui.h"
#include "modes/local.h"
#include "modes/survival/local_for_survival.h"

namespace {

// The finger of the long-play player, apart from the script's and a player's.
constexpr int64_t kFinger = 0x9A7100;

bool shown(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }

/// The survival battle or adventure level running now, and its kills.
eng::Object* runningBattle(eng::Scene& scene, float& kills) {
    for (LocalForSurvival* l : scene.findObjectsOfType<LocalForSurvival>())
        if (!l->object().destroyRequested()) {
            kills = l->sumKills;
            return &l->object();
        }
    for (Local* l : scene.findObjectsOfType<Local>())
        if (!l->object().destroyRequested()) {
            kills = l->sumKills;
            return &l->object();
        }
    return nullptr;
}

/// The result popup shown now, or null.
BattleUI* shownPopup(eng::Scene& scene) {
    for (BattleUI* b : scene.findObjectsOfType<BattleUI>())
        if (shown(b->popUp)) return b;
    return nullptr;
}

/// A shown button whose click sends `message`: the screens are found by what their buttons
/// do, wherever the templates put them.
eng::Button* buttonCalling(eng::Scene& scene, std::string_view message) {
    for (eng::Button* b : scene.findObjectsOfType<eng::Button>())
        if (b->isInteractable())
            for (const eng::MessageCall& call : b->onClick)
                if (call.message == message) return b;
    return nullptr;
}

bool playerDown(const eng::Object& battle) {
    for (const PlayerManager* p : battle.getComponentsInChildren<PlayerManager>())
        if (p->HP > 0) return false;
    return true;
}

}  // namespace

bool PlayOn::tap(eng::Button& button, int& counted) {
    auto* ui = scene().system<eng::UISystem>();
    auto* input = scene().system<eng::InputSystem>();
    const auto* r = button.getComponent<eng::RectTransform>();
    if (!ui || !input || !r || !button.isInteractable()) return false;
    ui->layout();  // where a player sees it now
    const eng::Vec2 at = r->toScreen().apply((r->rectMin() + r->rectMax()) * 0.5f);
    const eng::Size screen = ui->screenSize();
    if (at.x < 0 || at.y < 0 || at.x >= screen.w || at.y >= screen.h || ui->hit(at) != &button) {
        ++missed;
        return false;
    }
    input->pointerDown(kFinger, at);
    input->pointerUp(kFinger, at);
    pressed_ = button;
    clicksBefore_ = button.clicks();
    counted_ = &counted;
    return true;
}

void PlayOn::lateUpdate() {
    // Last frame's tap was played this frame: count it when it clicked.
    if (pressed_ && counted_ && pressed_->clicks() > clicksBefore_) ++*counted_;
    pressed_ = nullptr;
    counted_ = nullptr;

    float kills = 0;
    eng::Object* battle = runningBattle(scene(), kills);
    if (battle && battle != battle_.get()) {
        // A new battle: the one before it, destroyed by the reload, keeps its last count.
        this->kills += battleKills_;
        battleKills_ = 0;
        battle_ = *battle;
        ++battles;
        still_ = 0;
        paused_ = false;
    }
    if (!battle) return;
    battleKills_ = kills;
    if (const auto* s = battle->getComponent<LocalForSurvival>(); s && s->wave + 1 > bestWave)
        bestWave = s->wave + 1;
    // The pause menu stops game time: its steps count real frames.
    const eng::Time& time = scene().time();
    if (paused_ || (!shownPopup(scene()) && playerDown(*battle)))
        restartStuck(time.unscaledDeltaTime);
    else
        still_ = 0;
    answerPopup(time.deltaTime);
}

void PlayOn::answerPopup(float dt) {
    BattleUI* hud = shownPopup(scene());
    if (!hud) {
        shown_ = 0;
        return;
    }
    shown_ += dt;
    if (shown_ < kLook) return;
    if (shown(hud->Rivival) && hud->BtnRivival && hud->BtnRivival->isInteractable()) {
        shown_ = 0;
        tap(*hud->BtnRivival, revivals);
    } else if (shown(hud->lose) && hud->LBtnReload) {
        shown_ = 0;
        tap(*hud->LBtnReload, reloads);
    } else if (shown(hud->win) && hud->VBtnReload) {
        // A won level: played again (its reward collected by the press).
        shown_ = 0;
        tap(*hud->VBtnReload, wins);
    }
}

void PlayOn::restartStuck(float dt) {
    if (!paused_) {
        still_ += dt;
        if (still_ < kStuck) return;
        still_ = 0;
        if (eng::Button* pause = buttonCalling(scene(), "checkPauseMenu"))
            paused_ = tap(*pause, pauses_);
        return;
    }
    // The pause menu is open (or opening): its restart, the frame it can be reached.
    if (eng::Button* restart = buttonCalling(scene(), "Reload"); restart && tap(*restart, stuck))
        paused_ = false;
}

nlohmann::ordered_json PlayOn::json() const {
    return {{"battles", battles},
            {"revivals", revivals},
            {"reloads", reloads},
            {"wins", wins},
            {"stuck", stuck},
            {"missed", missed},
            {"kills", kills + battleKills_},
            {"bestWave", bestWave}};
}

void installPlayOn(eng::App& app) { app.scene().createObject("PlayOn").addComponent<PlayOn>(); }

nlohmann::ordered_json playOnReport(const eng::Scene& scene) {
    const auto* p = scene.findObjectOfType<PlayOn>();
    return p ? p->json() : nullptr;
}
