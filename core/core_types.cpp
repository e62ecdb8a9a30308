/*
 * Adds the three audio components to the registry in one chained call.
 */
#include "core/core_types.h"

#include "core/audio.h"
#include "core/audio_effects.h"

void registerCoreTypes(eng::TypeRegistry& types) {
    types.add<Audio>().add<activelAudioEffect>().add<ActivelAudioEffect2>();
}
