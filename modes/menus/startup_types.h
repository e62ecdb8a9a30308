#pragma once
/// Makes the start-up loader's components known to templates: the loads of every save
/// file before the screens build their lists, and the costume balance table.
#include "engine/scene/reflection.h"

void registerStartupTypes(eng::TypeRegistry& types);
