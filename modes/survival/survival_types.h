#pragma once
/// Makes the components of the survival mode known to templates.
#include "engine/scene/reflection.h"

void registerSurvivalTypes(eng::TypeRegistry& types);
