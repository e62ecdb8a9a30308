#include "game/pvp_start.h"

std::string buildPvp(eng::App&, const GameContent&, bool) {
    return "a two-player round cannot be started from the command line yet";
}

nlohmann::ordered_json pvpReport(const eng::Scene&) { return nullptr; }
