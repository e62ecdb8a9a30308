#pragma once
/// Makes the start-up loader's components known to templates: the loads of every save
/// file before the screens build their lists, the costume balance table, and the home
/// screen's notice of damaged save files.
#include "engine/scene/reflection.h"

void registerStartupTypes(eng::TypeRegistry& types);
