#include "game/survival_start.h"

#include "fighters/system_damage.h"
#include "game/battle_stage.h"
#include "game/game_scene.h"
#include "game/mode_watch.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"

std::string buildSurvival(eng::App& app, GameContent& content, bool autopilot) {
    if (std::string e = addModeBattles(content); !e.empty()) return e;
    std::string error;
    eng::Object* menu = placeGame(app.scene(), *content.templates, error);
    if (!menu) return error;
    auto* create = menu->getComponent<CreateSurvival>();
    if (!create) return "the game has no CreateSurvival";
    eng::Ref<CreateSurvival> launcher = create;
    watchMode(
        app.scene(),
        [launcher]() -> eng::Object* {
            LocalForSurvival* l = launcher ? launcher->running() : nullptr;
            return l ? &l->object() : nullptr;
        },
        autopilot, false);
    // What the home screen's survival button does.
    afterFirstFrame(app, [launcher] {
        if (launcher) launcher->ActionWaveSur();
    });
    return "";
}

nlohmann::ordered_json survivalReport(const eng::Scene& scene) {
    const auto* create = scene.findObjectOfType<CreateSurvival>();
    const LocalForSurvival* l = create ? create->running() : nullptr;
    if (!l) return nullptr;
    std::string result = "running";
    if (const SystemDamage* referee = l->system.get(); referee && referee->loser)
        result = referee->secondChange ? "lost" : "revival";
    return {{"mode", "survival"},   {"result", result},    {"wave", l->wave + 1},
            {"kills", l->sumKills}, {"hits", l->sumHits},  {"headHits", l->sumHitHeads},
            {"combo", l->combo},    {"coins", l->sumCoin}, {"enemyHP", l->HpStart}};
}
