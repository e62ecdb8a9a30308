#include "fighters/fighter_types.h"

#include "fighters/system_damage.h"

void registerFighterTypes(eng::TypeRegistry& types) {
    types.add<SystemDamage>();
}
