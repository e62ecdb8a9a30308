#pragma once
/// Makes the enemy side's components known to templates.
#include "engine/scene/reflection.h"

void registerEnemyTypes(eng::TypeRegistry& types);
