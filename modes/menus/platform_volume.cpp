/*
 * Ties a slider to the volume of one mixer group. After start has placed the handle, update turns
 * its position into a whole percent and compares that with two remembered values, so the mixer
 * follows a drag at once while the preference is written only after release.
 */
#include "modes/menus/platform_volume.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace {
eng::AudioGroup groupOf(bool music) {
    return music ? eng::AudioGroup::Music : eng::AudioGroup::Effects;
}
}  // namespace

void VolumeSlider::start() {
    if (!slider) slider = object().getComponent<eng::Slider>();
    if (!slider) return;
    const auto* audio = scene().system<eng::AudioSystem>();
    const float volume = audio ? audio->groupVolume(groupOf(music)) : 1.0f;
    // Maps the volume onto the slider's own range: for 0 to 100, a volume of 0.7 gives 70.
    slider->setValue(slider->minValue + volume * (slider->maxValue - slider->minValue));
    applied_ = stored_ = percent();
}

int VolumeSlider::percent() const {
    // Rounds to the nearest percent: 0.696 gives 70, where a plain cast would give 69.
    return static_cast<int>(std::lround(slider->normalizedValue() * 100));
}

void VolumeSlider::update() {
    if (!slider) return;
    const int now = percent();
    if (valueText) valueText->text = std::to_string(now) + "%";
    const eng::AudioGroup group = groupOf(music);
    if (now != applied_) {
        if (auto* audio = scene().system<eng::AudioSystem>())
            audio->setGroupVolume(group, static_cast<float>(now) / 100);
        applied_ = now;
    }
    if (now == stored_ || slider->isPressed()) return;
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    prefs_->setInt(eng::AudioSystem::volumeKey(group), now);
    stored_ = now;
}

void VolumeSlider::describe(eng::TypeInfo<VolumeSlider>& t) {
    t.field("music", &VolumeSlider::music)
        .ref("slider", &VolumeSlider::slider)
        .ref("valueText", &VolumeSlider::valueText);
}
