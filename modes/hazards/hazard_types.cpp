#include "modes/hazards/hazard_types.h"

void registerHazardTypes(eng::TypeRegistry& types) {
    (void)types;
}
