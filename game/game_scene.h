#pragma once
/// The one game scene: the template "game" (the menu with every screen under it) copied into
/// the app's scene and shown, so that the game opens on its home screen. Battles are
/// started from it through the menu's own operations.
#include <string>

#include "engine/app/app.h"
#include "game/content.h"

inline constexpr const char* kGameTemplate = "game";

/// Builds the game scene; returns "" or what is missing.
std::string buildGame(eng::App& app, const GameContent& content);
