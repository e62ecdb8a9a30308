#pragma once
/// What the random input (--monkey) calls a screen and a battle in this game: the screens
/// the menu shows (and whatever sits right under a canvas); the running battle controller's
/// object (adventure, survival or two-player), or the sandbox's arena, over once its
/// referee shows a win or a loss, or a two-player round has its winner.
#include "engine/app/app.h"

void installMonkeyHooks(eng::App& app);
