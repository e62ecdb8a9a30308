#pragma once
/// What the random input (--monkey) calls a battle in this game: the running battle
/// controller's object (adventure, survival or two-player), or the sandbox's arena; it
/// is over once its referee shows a win or a loss, or a two-player round has its winner.
#include "engine/app/app.h"

void installMonkeyHooks(eng::App& app);
