#pragma once
/// The scene-wide services the game runs on: sound, the ads simulator and the data folder.
#include "engine/app/app.h"
#include "game/content.h"

/// Sets up the window (or headless drawing), adds physics with the battle layers, the sound system
/// and the ads service (reached through `eng::Ads::instance()`) to the app's scene and points the
/// data folder at --data-dir when given. Returns false (after logging) when the data folder cannot
/// be used.
bool installServices(eng::App& app, const GameContent& content);
