#pragma once
/// Makes the fighters' components known to templates.
#include "engine/scene/reflection.h"

void registerFighterTypes(eng::TypeRegistry& types);
