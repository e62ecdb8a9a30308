/*
 * Starts survival through the shared home start, passing `CreateSurvival::ActionWaveSur` as the
 * action to run, and reads the running battle's counters back out of the scene for the report.
 */
#include "game/survival_start.h"

#include "fighters/system_damage.h"
#include "game/mode_start.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"

std::string buildSurvival(eng::App& app, GameContent& content, bool autopilot) {
    return startFromHome(app, content, autopilot, false, &CreateSurvival::ActionWaveSur);
}

nlohmann::ordered_json survivalReport(const eng::Scene& scene) {
    const auto* create = scene.findObjectOfType<CreateSurvival>();
    const LocalForSurvival* l = create ? create->running() : nullptr;
    if (!l) return nullptr;
    std::string result = "running";
    // A loser alone does not end the battle: the result is "revival" until `secondChange` is set,
    // and "lost" from then on.
    if (const SystemDamage* referee = l->system.get(); referee && referee->loser)
        result = referee->secondChange ? "lost" : "revival";
    return {{"mode", "survival"},   {"result", result},    {"wave", l->wave + 1},
            {"kills", l->sumKills}, {"hits", l->sumHits},  {"headHits", l->sumHitHeads},
            {"combo", l->combo},    {"coins", l->sumCoin}, {"enemyHP", l->HpStart}};
}
