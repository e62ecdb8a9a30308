/*
 * Adds the mode's three component types to the given registry in one chain.
 */
#include "modes/pvp/pvp_types.h"

#include "modes/pvp/controller_pvp.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"

void registerPvpTypes(eng::TypeRegistry& types) {
    types.add<LocalForPVP>().add<ControllerPvP>().add<CreatePVP>();
}
