#pragma once
/// Makes the components of the skill effects (bullets, grenades, boomerangs, beams, …) known to templates.
#include "engine/scene/reflection.h"

void registerEffectTypes(eng::TypeRegistry& types);
