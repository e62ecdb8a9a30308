#pragma once
/// The scene-wide services the game runs on.
#include "engine/app/app.h"
#include "game/content.h"

/// Sets up the window (or headless drawing) and adds to the app's scene: physics with the
/// battle layers, the template source, the enemies' armory, the sound system and the ads service
/// (reached through `eng::Ads::instance()`).
void installServices(eng::App& app, const GameContent& content);
