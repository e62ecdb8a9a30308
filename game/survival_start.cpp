#include "game/survival_start.h"

#include "fighters/system_damage.h"
#include "game/battle_stage.h"
#include "game/mode_watch.h"
#include "modes/battle_ui.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"
#include "progression/coins.h"

std::string buildSurvival(eng::App& app, const GameContent& content, bool autopilot) {
    eng::Scene& scene = app.scene();
    BattleStage stage;
    if (std::string e = buildBattleStage(scene, content,
                                         {"weapons/weapon_manager", "weapons/level_drops"}, stage);
        !e.empty())
        return e;
    // The battle HUD's result popups, the revival offer among them, over the arena's HUD.
    const eng::Object* popup = content.templates->find("battle/popup");
    eng::Object* canvas = stage.arena->find("HUD");
    auto* referee = stage.arena->getComponentInChildren<SystemDamage>();
    if (!popup || !canvas || !referee) return "a survival battle needs the template battle/popup";
    auto* hud = scene.instantiate(*popup, canvas).getComponent<BattleUI>();
    if (!hud) return "battle/popup has no BattleUI";
    hud->system = referee;
    referee->battleUI = hud;
    hud->coins = scene.findObjectOfType<Coins>(true);
    if (!hud->coins) hud->coins = scene.createObject("Wallet").addComponent<Coins>();

    auto& create = stage.menu->addComponent<CreateSurvival>();
    create.battleUI = hud;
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
    return {{"mode", "survival"},   {"result", result},    {"wave", l->wave + 1},
            {"kills", l->sumKills}, {"hits", l->sumHits},  {"headHits", l->sumHitHeads},
            {"combo", l->combo},    {"coins", l->sumCoin}, {"enemyHP", l->HpStart}};
}
