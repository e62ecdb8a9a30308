#pragma once
/// The battles every mode plays in are whole templates, each its own "Arena": the arena's
/// parts (referee, cameras, stick drive, ground and walls, the weapon and costume lists,
/// the tie to the HUD) under the battle's root beside the mode's controller, so that a copy
/// made at the scene's root is where the fighters' "/Arena/..." references reach. The HUD
/// itself is a screen of the menu's canvas that every battle uses in turn. The game's one
/// sound manager stays out of them.
#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "game/content.h"


/// Moves the parts of the arena template `arena` (all but its sound manager) under `root`,
/// a template of the store, and places the templates `extras` there too. Returns "" or
/// what is missing.
std::string placeArena(eng::TemplateLibrary& lib, const std::string& arena, eng::Object& root,
                       const std::vector<const char*>& extras);

/// Makes the game's survival battles and two-player arenas (the templates its
/// `CreateSurvival.wave` and `CreatePVP.wave` name) whole battles, once: each gets the
/// arena's parts and the weapon lists, its controller the referee and lists; each takes the
/// menu's HUD (or the two-player HUD) when it wakes. Returns "" or what is missing.
std::string addModeBattles(GameContent& content);
