#pragma once
/// Declared again by shop/save_screen_types.h, where the shop defines it; include that one.
#include "engine/scene/reflection.h"

void registerSaveScreenTypes(eng::TypeRegistry& types);
