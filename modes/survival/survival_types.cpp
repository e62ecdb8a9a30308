/*
 * Adds three component types to the registry the caller passes in.
 */
#include "modes/survival/survival_types.h"

#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"

void registerSurvivalTypes(eng::TypeRegistry& types) {
    types.add<LocalForSurvival>().add<CreateSurvival>().add<WaveLolcation>();
}
