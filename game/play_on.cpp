#include "game/play_on.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "fighters/player_manager.h"
#include "modes/battle_ui.h"
#include "modes/check_phase.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/star_controller.h"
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

/// True when `level`'s tier is open: the tier before it holds the stars it asks for (worked
/// out from the levels' stored ratings, as the select works it out when shown).
bool levelOpen(const Phase& level) {
    const CheckPhase* tier = level.getComponentInParent<CheckPhase>(true);
    const CheckPhase* before = tier ? tier->phaseClone.get() : nullptr;
    if (!before) return true;
    int stars = 0, counted = 0;
    for (const Phase* p : before->object().getComponentsInChildren<Phase>(true))
        if (counted++ < 9) stars += p->IsStar;
    return stars >= before->conditionStar;
}

/// The place of `phase` in the level select's list, or -1.
int levelIndex(const StarController& stars, const Phase* phase) {
    for (size_t i = 0; phase && i < stars.Phase.size(); ++i)
        if (stars.Phase[i].phase.get() == phase) return static_cast<int>(i);
    return -1;
}

bool playerDown(const eng::Object& battle) {
    for (const PlayerManager* p : battle.getComponentsInChildren<PlayerManager>())
        if (p->HP > 0) return false;
    return true;
}

}  // namespace

bool PlayOn::reachable(eng::Button& button, eng::Vec2& at) {
    auto* ui = scene().system<eng::UISystem>();
    const auto* r = button.getComponent<eng::RectTransform>();
    if (!ui || !r || !button.isInteractable()) return false;
    ui->layout();  // where a player sees it now
    at = r->toScreen().apply((r->rectMin() + r->rectMax()) * 0.5f);
    const eng::Size screen = ui->screenSize();
    return at.x >= 0 && at.y >= 0 && at.x < screen.w && at.y < screen.h && ui->hit(at) == &button;
}

bool PlayOn::tap(eng::Button& button, int& counted) {
    auto* input = scene().system<eng::InputSystem>();
    eng::Vec2 at;
    if (!input || !button.isInteractable()) return false;
    if (!reachable(button, at)) {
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
    if (!battle) {
        if (pick_ >= 0) chooseLevel(scene().time().unscaledDeltaTime);
        return;
    }
    pick_ = -1;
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
    } else if (shown(hud->win)) {
        // A won level: on to the next one through the level select, or, where the popup
        // cannot go there, played again (the reward collected by either press).
        shown_ = 0;
        Local* local = battle_ ? battle_->getComponent<Local>() : nullptr;
        const auto* stars = scene().findObjectOfType<StarController>(true);
        const int won = stars && local ? levelIndex(*stars, local->Phase.get()) : -1;
        const Phase* next = won >= 0 && won + 1 < static_cast<int>(stars->Phase.size())
                                ? stars->Phase[won + 1].phase.get()
                                : nullptr;
        eng::Vec2 at;
        if (next && levelOpen(*next) && hud->VBtnNext && reachable(*hud->VBtnNext, at)) {
            if (tap(*hud->VBtnNext, wins)) {
                pick_ = won + 1;
                choosing_ = sinceTap_ = 0;
            }
        } else if (hud->VBtnReload) {
            tap(*hud->VBtnReload, wins);
        }
    }
}

void PlayOn::chooseLevel(float dt) {
    choosing_ += dt;
    sinceTap_ += dt;
    if (choosing_ > kChoose) {
        // No level could be started: the run stands on the select.
        ++missed;
        pick_ = -1;
        return;
    }
    // The select opens with a slide, and a tier shown puts its buttons' faces on in its
    // next steps: what a tap opened settles before the next look.
    if (choosing_ < kLook || sinceTap_ < kLook / 2) return;
    auto* stars = scene().findObjectOfType<StarController>();
    if (!stars) return;
    const eng::Ref<eng::Object>* tiers[] = {&stars->Beginner, &stars->Inter, &stars->Advan,
                                            &stars->Exper, &stars->Master};
    const auto tierOf = [&tiers](const eng::Object& o) {
        for (int t = 0; t < 5; ++t)
            if (tiers[t]->get() && (o.isChildOf(**tiers[t]) || &o == tiers[t]->get())) return t;
        return -1;
    };
    int shownTier = -1;
    for (int t = 0; t < 5; ++t)
        if (tiers[t]->get() && (*tiers[t])->activeInHierarchy()) shownTier = t;
    if (shownTier < 0 || pick_ >= static_cast<int>(stars->Phase.size())) return;
    Phase* level = stars->Phase[pick_].phase.get();
    const int tier = level ? tierOf(level->object()) : -1;
    eng::Vec2 at;
    if (tier >= 0 && tier != shownTier) {
        // Another tier's: the shown tier's arrow towards it.
        eng::Object* arrow =
            (*tiers[shownTier])->find(tier > shownTier ? "ButtonRight" : "ButtonLeft");
        if (auto* b = arrow ? arrow->getComponent<eng::Button>() : nullptr;
            b && reachable(*b, at) && tap(*b, picks_))
            sinceTap_ = 0;
        return;
    }
    if (auto* b = level ? level->getComponent<eng::Button>() : nullptr; b && reachable(*b, at))
        if (tap(*b, picks_)) sinceTap_ = 0;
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
