/*
 * Both components start through one helper, which fetches the live sound manager and plays the
 * named sound; the second keeps that reference so that disabling its object can stop the sound.
 */
#include "core/audio_effects.h"

#include "engine/platform/log.h"

namespace {
void playOnStart(eng::Ref<Audio>& audioManager, const std::string& nameAudio) {
    audioManager = Audio::instance;
    if (!audioManager) eng::log::error("No found Audio Manager");
    if (!nameAudio.empty() && audioManager) audioManager->PlaySound(nameAudio);
}
}  // namespace

void activelAudioEffect::start() {
    playOnStart(audioManager, nameAudio);
}

void activelAudioEffect::describe(eng::TypeInfo<activelAudioEffect>& t) {
    t.field("nameAudio", &activelAudioEffect::nameAudio);
}

void ActivelAudioEffect2::start() {
    playOnStart(audioManager, nameAudio);
}

void ActivelAudioEffect2::onDisable() {
    // Stopping goes by name to the manager's shared entry, so another effect playing that name
    // falls silent too.
    if (!nameAudio.empty() && audioManager) audioManager->StopSound(nameAudio);
}

void ActivelAudioEffect2::describe(eng::TypeInfo<ActivelAudioEffect2>& t) {
    t.field("nameAudio", &ActivelAudioEffect2::nameAudio);
}
