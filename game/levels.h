#pragma once
/// The adventure's level table (content/levels/levels.json): the five tiers with the stars
/// each needs to open the next, the arena layouts (the player's spawn, the places of the
/// enemies standing at start, the spawn points of created enemies), and the 45 levels with
/// their numbers. One reader checks the whole table against the catalogue and templates
/// and names the first fault by level and column.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "game/level_hazards.h"

class Catalogue;
namespace eng {
class TemplateLibrary;
}  // namespace eng

struct LevelLayout {
    eng::Vec2 player;
    std::vector<eng::Vec2> enemies;  // places of the enemies standing at start
    std::vector<eng::Vec2> spawns;   // spawn points of created enemies
};

struct LevelRow {
    int level = 0;  // 1 to 45
    int tier = 0;   // 0 Beginner to 4 Master
    std::string arena, backdrop, layout;
    int placed = 0;       // enemies standing at start
    int kills = 5;        // kills that win
    int atOnce = 2;       // created only while fewer stand
    float topUp = 5;      // seconds between top-up checks
    int hp = 100;         // hit points of every enemy
    int damage = 0;       // weapon damage of every enemy (0: the weapon's own)
    int skillDamage = 0;  // skill damage of every enemy (0: the weapon's own)
    std::vector<int> costumes;
    std::vector<std::string> weapons, packages;
    int coins = 0;  // fixed coin bonus
    std::vector<LevelHazard> hazards;  // in the order they are placed
};

struct LevelTable {
    static constexpr int kTiers = 5, kLevelsPerTier = 9;
    std::vector<std::string> tierNames;
    std::vector<int> unlockNext;  // stars of tier k that open tier k + 1
    std::vector<std::pair<std::string, LevelLayout>> layouts;
    std::vector<LevelRow> levels;  // in level order, 1 to 45

    const LevelLayout* layout(const std::string& name) const;
};

/// Reads and checks the table. Returns "" or the first fault: "levels.json: level 7:
/// weapons: no weapon \"99\" in the catalogue".
std::string readLevelTable(const std::filesystem::path& file, const Catalogue& catalogue,
                           const eng::TemplateLibrary& templates, LevelTable& out);

/// The table of the content folder `folder`.
std::filesystem::path levelTableFile(const std::filesystem::path& folder);
