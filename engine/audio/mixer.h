#pragma once
/// The mixer: a table of voices, one per audio source that has played, summed into
/// interleaved stereo float frames. It is not locked itself: the SDL back end pulls it on
/// the audio thread, so every caller holds the device lock (`AudioDevice::lock`).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {

/// What a voice counts as for the player's two volumes.
enum class AudioGroup { Effects, Music };

struct VoiceParams {
    float volume = 1;  // clamped to [0, 1]
    float pitch = 1;   // playback speed, clamped to [0, kMaxPitch]; 0 holds the voice silent
    bool loop = false;
    bool mute = false;  // a muted voice keeps advancing, silently
    AudioGroup group = AudioGroup::Effects;
};

class Mixer {
  public:
    static constexpr float kMaxPitch = 16;

    explicit Mixer(int sampleRate = kMixRate) : rate_(sampleRate) {}

    int sampleRate() const { return rate_; }

    /// A new idle voice; its id stays valid until `removeVoice`.
    int addVoice();
    void removeVoice(int voice);

    /// Starts `clip` from its first frame (restarting a voice already playing). A null
    /// clip leaves the voice stopped: silence.
    void play(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void stop(int voice);
    void setParams(int voice, const VoiceParams& params);
    bool playing(int voice) const;
    /// Frames of the clip already played (fractional under pitch).
    double position(int voice) const;

    /// Writes `frames` stereo frames (2 × frames floats), the sum of every playing voice
    /// clipped to [-1, 1]; voices that reach the end of a clip without looping stop.
    void mix(float* out, int frames);
    /// As `mix` for output nobody hears: the voices move on and stop exactly as mixing
    /// moves them, without a sample being summed.
    void skip(int frames);
    /// Every voice of `group` sounds at its own volume times this (clamped to [0, 1];
    /// 1 at first): the player's music and effects volumes.
    void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return groupVolume_[static_cast<int>(group)]; }

    /// While paused, `mix` writes silence and `skip` does nothing: no voice moves on and
    /// no frame is counted, so every sound resumes where it stopped.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    /// Frames mixed or skipped since the mixer was made (not while paused).
    uint64_t framesMixed() const { return framesMixed_; }
    int playingCount() const;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // released on the caller's thread only
        double position = 0;
        VoiceParams params;
        bool playing = false;
        bool used = false;
    };
    Voice* find(int voice);
    const Voice* find(int voice) const;
    static VoiceParams sanitize(const VoiceParams& p);
    /// Adds the voice into `out`, or with a null `out` only moves it on.
    static void render(Voice& v, float* out, int frames, float groupGain);
    /// Moves a voice on unheard by whole-number arithmetic where that lands exactly where
    /// the steps one by one would; false (nothing changed) where it might not.
    static bool skipExactly(Voice& v, size_t n, int frames);

    int rate_;
    std::vector<Voice> voices_;
    std::vector<int> free_;
    uint64_t framesMixed_ = 0;
    float groupVolume_[2] = {1, 1};
    bool paused_ = false;
};

}  // namespace eng
