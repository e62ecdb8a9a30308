#pragma once
/// The adventure's content made from the level table (each level's battle template and the
/// level select's buttons), and starting a level from the command line through the level
/// select's own button. Headless the autopilot plays the player.
#include <string>

#include "engine/app/app.h"
#include "game/content.h"
#include "game/levels.h"

class Local;

/// Adds the adventure's templates made from the level table to the content, once: the
/// battle template "levels/N" of each level (its arena with the controller and the level's
/// numbers, spawn points, the enemies standing at start; it takes the menu's HUD),
/// and the level select's 45 buttons, copies of "hud/level_button" in their tiers' panels
/// of "screens/levels", each launching its level's battle with the player's fighter; the
/// other modes' battles are made whole with them (`addModeBattles`). Returns "" or what is
/// missing.
std::string addLevelTemplates(GameContent& content, const LevelTable& table);

/// Follows the started level `level` for the run's report (mode, result, counts, coins,
/// stars and the fighters), dresses the player's fighter in the costume worn, and hands it
/// to the autopilot when `autopilot`. Returns "" or what is missing.
std::string watchLevel(eng::Scene& scene, Local& local, int level, bool autopilot);

/// Starts level `level` (1 to 45) of `table` in the app's scene the way a player does: the
/// level select is opened and the level's button launches the battle, then the select is
/// hidden. Returns "" or what is missing.
std::string buildLevel(eng::App& app, GameContent& content, const LevelTable& table, int level,
                       bool autopilot);

/// What the run's report says of the running adventure level: mode, level, result ("won",
/// "lost" or "running"), kills, hits, head hits, combo, coins paid and stars; null when
/// no level runs.
nlohmann::ordered_json levelReport(const eng::Scene& scene);
