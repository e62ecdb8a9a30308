/*
 * Connects sound sources in a scene to voices in a shared mixer that an audio device reads. A
 * source asks the scene's system to play; the system fetches the clip, gives the source a voice on
 * its first play and keeps that voice until the source is destroyed. Each render step then copies
 * the live sources' settings to their voices and lets the device advance. Mixer calls are made
 * under the device lock, because an audio thread may be mixing at the same time.
 */
#include "engine/audio/audio_source.h"

namespace eng {

// ---- AudioSource ----

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || object().isTemplate()) return;
    if (AudioSystem* audio = scene().system<AudioSystem>()) audio->play(*this);
}

void AudioSource::stop() {
    // A negative voice means nothing was ever played, so there is nothing to stop.
    if (voice_ < 0) return;
    if (AudioSystem* audio = scene().system<AudioSystem>()) audio->stop(*this);
}

bool AudioSource::isPlaying() const {
    if (voice_ < 0) return false;
    const AudioSystem* audio = scene().system<AudioSystem>();
    return audio && audio->isPlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    if (voice_ < 0) return;
    if (AudioSystem* audio = scene().system<AudioSystem>()) audio->release(*this);
}

// ---- AudioSystem ----

AudioSystem::AudioSystem(Scene& scene, std::unique_ptr<AudioDevice> device,
                         std::filesystem::path soundDirectory)
    : scene_(scene),
      clips_(std::move(soundDirectory)),
      device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    device_->attach(&mixer_);
}

AudioSystem::~AudioSystem() {
    // Detaches the mixer while both members still exist, so the device no longer points at it
    // during teardown.
    device_->attach(nullptr);
}

VoiceParams AudioSystem::paramsOf(const AudioSource& s) {
    return VoiceParams{s.volume, s.pitch, s.loop, s.mute,
                       s.music ? AudioGroup::Music : AudioGroup::Effects};
}

void AudioSystem::play(AudioSource& source) {
    // An empty name silences whatever the source was playing, and no play record is sent.
    if (source.clip.empty()) {
        stop(source);
        return;
    }
    // The clip is fetched before the lock is taken, so loading does not hold up mixing. A null
    // result still goes on to the mixer and is recorded as not loaded.
    std::shared_ptr<const AudioClip> clip = clips_.get(source.clip);
    const bool loaded = clip != nullptr;
    // Converted here rather than on the audio thread, which must never wait for it.
    if (clip && device_->mixesSamples()) clip->pcm();
    const VoiceParams params = paramsOf(source);
    uint64_t sample = 0;
    {
        Lock lock(*device_);
        if (source.voice_ < 0) {
            source.voice_ = mixer_.addVoice();
            // Voice ids index this list: a first voice 4 with two entries present grows it to
            // five, leaving the gap unbound.
            if (owners_.size() <= static_cast<size_t>(source.voice_))
                owners_.resize(source.voice_ + 1);
            owners_[source.voice_] = Owner{&source, true};
        }
        mixer_.play(source.voice_, std::move(clip), params);
        // Read under the same lock as the start, so no mixing can fall between the two and shift
        // the recorded position.
        sample = mixer_.framesMixed();
    }
    device_->played(PlayRecord{source.clip, scene_.time().frameCount, sample, params.volume,
                               params.pitch, params.loop, loaded});
}

void AudioSystem::stop(AudioSource& source) {
    if (source.voice_ < 0) return;
    Lock lock(*device_);
    mixer_.stop(source.voice_);
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    if (source.voice_ < 0) return false;
    Lock lock(*device_);
    return mixer_.playing(source.voice_);
}

void AudioSystem::release(AudioSource& source) {
    if (source.voice_ < 0) return;
    {
        Lock lock(*device_);
        mixer_.removeVoice(source.voice_);
    }
    // An emptied slot is passed over by render(), which would otherwise keep addressing the
    // removed voice.
    owners_[source.voice_] = Owner{};
    source.voice_ = -1;
}

int AudioSystem::playingCount() const {
    Lock lock(*device_);
    return mixer_.playingCount();
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    Lock lock(*device_);
    mixer_.setGroupVolume(group, volume);
}

float AudioSystem::groupVolume(AudioGroup group) const {
    Lock lock(*device_);
    return mixer_.groupVolume(group);
}

const char* AudioSystem::volumeKey(AudioGroup group) {
    return group == AudioGroup::Music ? kMusicVolumeKey : kEffectsVolumeKey;
}

void AudioSystem::loadVolumes(const Preferences& prefs) {
    for (AudioGroup g : {AudioGroup::Music, AudioGroup::Effects}) {
        const char* key = volumeKey(g);
        // The cast comes before the division: a stored 45 gives 0.45, where whole-number division
        // would give 0.
        setGroupVolume(g, prefs.hasKey(key) ? static_cast<float>(prefs.getInt(key)) / 100 : 1);
    }
}

void AudioSystem::setPaused(bool paused) {
    Lock lock(*device_);
    mixer_.setPaused(paused);
}

bool AudioSystem::paused() const {
    Lock lock(*device_);
    return mixer_.paused();
}

void AudioSystem::render() {
    {
        Lock lock(*device_);
        for (size_t i = 0; i < owners_.size(); ++i) {
            const int voice = static_cast<int>(i);
            Owner& owner = owners_[i];
            if (AudioSource* s = owner.source.get()) {
                mixer_.setParams(voice, paramsOf(*s));
            } else if (owner.bound) {
                // Its source is gone without releasing the voice: free it.
                mixer_.removeVoice(voice);
                owner = Owner{};
            }
        }
    }
    device_->advance(scene_.time().unscaledDeltaTime);
}

}  // namespace eng
