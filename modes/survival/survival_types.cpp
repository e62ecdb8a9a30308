#include "modes/survival/survival_types.h"

void registerSurvivalTypes(eng::TypeRegistry& types) {
    (void)types;
}
