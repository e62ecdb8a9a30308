#pragma once
/// Starting a survival battle from the command line, and what the run's report says of it.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "game/content.h"

/// Builds the game scene and, after its first frame, starts a survival battle as the home
/// screen's button does; headless the autopilot plays. Returns "" or what is missing.
std::string buildSurvival(eng::App& app, GameContent& content, bool autopilot);

/// The report's "survival" block of the running battle; null when none runs.
nlohmann::ordered_json survivalReport(const eng::Scene& scene);
