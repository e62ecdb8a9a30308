#include "modes/survival/survival_types.h"

#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"
#include "modes/survival/survival_report.h"

void registerSurvivalTypes(eng::TypeRegistry& types) {
    types.add<LocalForSurvival>().add<SurvivalReport>().add<CreateSurvival>().add<WaveLolcation>();
}
