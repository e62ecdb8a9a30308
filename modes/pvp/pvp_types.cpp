#include "modes/pvp/pvp_types.h"

void registerPvpTypes(eng::TypeRegistry& types) {
    (void)types;
}
