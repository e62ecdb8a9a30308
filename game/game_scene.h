#pragma once
/// The one game scene: the template "game" (the menu with every screen under it) copied into
/// a scene and shown, so that the game opens on its home screen. Battles are started from
/// it through the menu's own operations.
#include <functional>
#include <string>

#include "engine/app/app.h"
#include "game/content.h"

inline constexpr const char* kGameTemplate = "game";
/// Where the level select goes: its buttons are made from the level table when the content
/// loads, after the game's template was read, so the program puts it there itself.
inline constexpr const char* kLevelSlot = "Canvas/HomeMenuUI/MainScreenUI/Level";

/// Copies the game into `scene`, the level select in its slot, and shows it. Returns the
/// menu's root, or nullptr with `error` saying what is missing.
eng::Object* placeGame(eng::Scene& scene, const eng::TemplateLibrary& templates, std::string& error);

/// Builds the game scene in the app's scene; returns "" or what is missing.
std::string buildGame(eng::App& app, const GameContent& content);

/// Runs `press` once, after the app's next frame: what a player does once the menu's first
/// frame has laid its screens out.
void afterFirstFrame(eng::App& app, std::function<void()> press);

/// Builds the game scene and, once its first frame has set the screens up, presses level
/// `level`'s button on the level select, as a player would; headless the autopilot plays.
/// Returns "" or what is missing for the start; what goes wrong at the press is logged.
std::string buildGameAtLevel(eng::App& app, const GameContent& content, int level,
                             bool autopilot);
