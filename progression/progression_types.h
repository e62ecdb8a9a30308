#pragma once
/// Makes this folder's components known to templates.
#include "engine/scene/reflection.h"

void registerProgressionTypes(eng::TypeRegistry& types);
