#pragma once
/// Makes the weapon components known to templates.
#include "engine/scene/reflection.h"

void registerWeaponTypes(eng::TypeRegistry& types);
