#pragma once
/// Makes the core components (the sound manager and the effect sounds) known to templates.
#include "engine/scene/reflection.h"

void registerCoreTypes(eng::TypeRegistry& types);
