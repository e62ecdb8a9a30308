#pragma once
/// Makes the components of the two-player mode known to templates.
#include "engine/scene/reflection.h"

void registerPvpTypes(eng::TypeRegistry& types);
