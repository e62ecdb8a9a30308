#include "modes/menus/menu_types.h"

void registerMenuTypes(eng::TypeRegistry&) {}
