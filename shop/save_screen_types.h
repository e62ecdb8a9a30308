#pragma once
/// Makes the screens that own save files known to templates, with the store's and the
/// wheel's parts.
#include "engine/scene/reflection.h"

void registerSaveScreenTypes(eng::TypeRegistry& types);
