#pragma once
/// The battles every mode plays in are whole templates, each its own "Arena": the arena's
/// parts (referee, cameras, stick drive, ground and walls, the battle HUD, the weapon and
/// costume lists) under the battle's root beside the mode's controller, so that a copy
/// made at the scene's root is where the fighters' "/Arena/..." references reach. The
/// game's one sound manager stays out of them.
#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "game/content.h"

class BattleUI;
class SystemDamage;

/// Moves the parts of the arena template `arena` (all but its sound manager) under `root`,
/// a template of the store, and places the templates `extras` there too. Returns "" or
/// what is missing.
std::string placeArena(eng::TemplateLibrary& lib, const std::string& arena, eng::Object& root,
                       const std::vector<const char*>& extras);

/// The result popups ("battle/popup") placed on `hud`, the battle's HUD canvas, and linked
/// with the referee; the skill buttons of both control layouts show the cooldown on their
/// pictures. Null when the template is missing.
BattleUI* placePopups(eng::TemplateLibrary& lib, eng::Object& hud, SystemDamage& referee);

/// Makes the game's survival battles and two-player arenas (the templates its
/// `CreateSurvival.wave` and `CreatePVP.wave` name) whole battles, once: each gets the
/// arena's parts and the weapon lists, its controller the referee, lists and HUD, the
/// survival HUD its popups and the two-player arena the two-player HUD in place of the
/// one-player controls. Returns "" or what is missing.
std::string addModeBattles(GameContent& content);
