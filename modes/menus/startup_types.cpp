#include "modes/menus/startup_types.h"

void registerStartupTypes(eng::TypeRegistry&) {}
