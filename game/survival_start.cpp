#include "game/survival_start.h"

#include "fighters/system_damage.h"
#include "game/battle_stage.h"
#include "game/mode_watch.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"

std::string buildSurvival(eng::App& app, const GameContent& content, bool autopilot) {
    eng::Scene& scene = app.scene();
    BattleStage stage;
    if (std::string e = buildBattleStage(scene, content,
                                         {"weapons/weapon_manager", "weapons/level_drops"}, stage);
        !e.empty())
        return e;
    auto& create = stage.menu->addComponent<CreateSurvival>();
    create.wave = templatesNamed(content, "battle/survival");
    create.player = content.templates->find("fighters/player");
    create.battleParent = stage.arena;
    if (create.wave.empty() || !create.player)
        return "a survival battle needs the templates battle/survival and fighters/player";
    eng::Ref<CreateSurvival> launcher = create;
    watchMode(
        scene,
        [launcher]() -> eng::Object* {
            LocalForSurvival* l = launcher ? launcher->running() : nullptr;
            return l ? &l->object() : nullptr;
        },
        autopilot, false);
    // As the home screen's survival button does.
    create.ActionWaveSur();
    return "";
}

nlohmann::ordered_json survivalReport(const eng::Scene& scene) {
    const auto* create = scene.findObjectOfType<CreateSurvival>();
    const LocalForSurvival* l = create ? create->running() : nullptr;
    if (!l) return nullptr;
    std::string result = "running";
    if (const SystemDamage* referee = l->system.get(); referee && referee->loser)
        result = referee->secondChange ? "lost" : "revival";
    return {{"mode", "survival"},     {"result", result},     {"wave", l->wave + 1},
            {"kills", l->sumKills},   {"hits", l->sumHits},   {"headHits", l->sumHitHeads},
            {"combo", l->combo},      {"coins", l->sumCoin},  {"enemyHP", l->HpStart}};
}
