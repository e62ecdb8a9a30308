#include "weapons/effects/effect_types.h"

void registerEffectTypes(eng::TypeRegistry& types) {
    (void)types;
}
