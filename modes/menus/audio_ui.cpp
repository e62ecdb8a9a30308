/*
 * Looks the sound manager up once at start; clicks without a manager or a sound name stay silent.
 */
#include "modes/menus/audio_ui.h"

#include "core/audio.h"
#include "engine/platform/log.h"

void AudioUI::start() {
    audioManager = Audio::instance;
    if (!audioManager) eng::log::info("No found any Source");
}

void AudioUI::onClick() {
    if (audioManager && !nameAudio1.empty()) audioManager->PlaySound(nameAudio1);
}
