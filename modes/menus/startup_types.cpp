/*
 * Enters the three start-up component types in the registry through one chained call.
 */
#include "modes/menus/startup_types.h"

#include "modes/menus/load_cotsume_ex.h"
#include "modes/menus/load_data.h"
#include "modes/menus/save_notice.h"

void registerStartupTypes(eng::TypeRegistry& types) {
    types.add<LoadData>().add<LoadCotsumeEx>().add<SaveNotice>();
}
