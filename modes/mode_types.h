#pragma once
/// Makes the adventure's components known to templates: the battle controller, the battle
/// HUD, the level buttons and tier panels, and the battle's outcome and hit reports.
#include "engine/scene/reflection.h"

void registerModeTypes(eng::TypeRegistry& types);
