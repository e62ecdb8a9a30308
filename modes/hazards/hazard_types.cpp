/*
 * Registers the seven concrete hazard components by type; SawPath is only the base of Saw and Saw2
 * and is not registered itself.
 */
#include "modes/hazards/hazard_types.h"

#include "modes/hazards/chain_ax.h"
#include "modes/hazards/nails.h"
#include "modes/hazards/saw.h"
#include "modes/hazards/trap_fire.h"
#include "modes/hazards/trap_gun.h"

void registerHazardTypes(eng::TypeRegistry& types) {
    types.add<TrapFire>()
        .add<TrapGun>()
        .add<TrapBullet>()
        .add<Saw>()
        .add<Saw2>()
        .add<Nails>()
        .add<ChainAx>();
}
