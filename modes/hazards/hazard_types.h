#pragma once
/// Makes the components of the level hazards known to templates.
#include "engine/scene/reflection.h"

void registerHazardTypes(eng::TypeRegistry& types);
