#include "game/survival_start.h"

std::string buildSurvival(eng::App&, const GameContent&, bool) {
    return "a survival battle cannot be started from the command line yet";
}

nlohmann::ordered_json survivalReport(const eng::Scene&) { return nullptr; }
