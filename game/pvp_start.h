#pragma once
/// Starting a two-player round from the command line, and what the run's report says of it.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "game/content.h"

/// Builds the game scene and, after its first frame, starts a two-player round as the home
/// screen's button does; headless two autopilots play. Returns "" or what is missing.
std::string buildPvp(eng::App& app, GameContent& content, bool autopilot);

/// The report's "pvp" block of the running battle; null when none runs.
nlohmann::ordered_json pvpReport(const eng::Scene& scene);
