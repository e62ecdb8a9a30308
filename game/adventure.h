#pragma once
/// Starting an adventure level from the level table: the level's arena with its backdrop,
/// the controller on the battle's root with the level's numbers, the player at the
/// layout's spawn point, the enemies standing at start, the spawn points of created
/// enemies, the result popups on the battle HUD, and the level list that keeps the star
/// file. Headless the autopilot plays the player.
#include <string>

#include "engine/app/app.h"
#include "game/content.h"
#include "game/levels.h"

class Local;

/// Builds level `level` (1 to 45) of `table` in the app's scene. Returns "" or what is
/// missing.
std::string buildLevel(eng::App& app, const GameContent& content, const LevelTable& table,
                       int level, bool autopilot);

/// What the run's report says of the running adventure level: mode, level, result ("won",
/// "lost" or "running"), kills, hits, head hits, combo, coins paid and stars; null when
/// no level runs.
nlohmann::ordered_json levelReport(const eng::Scene& scene);
