#pragma once
/// A tiny offline synthesiser: mono float buffers at one sample rate, oscillators, noise,
/// envelopes and filters, mixed into a buffer and written as 16-bit PCM WAV.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace snd {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay, sustain level, release in seconds; the note holds for `hold` seconds
/// between decay and release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float hold = 0.0f;
    float release = 0.1f;
    float length() const { return attack + decay + hold + release; }
    float at(float t) const;
};

/// One voice: a wave whose frequency slides exponentially from `freq` to `freqEnd`
/// over the note, with optional vibrato and a one-pole low-pass on the output.
struct Voice {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // 0: no slide
    float gain = 0.5f;
    Envelope env;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float lowpassHz = 0.0f;     // 0: unfiltered
    float duty = 0.5f;          // square waves only
};

class Buffer {
  public:
    explicit Buffer(float seconds);
    /// Adds `voice` starting at `start` seconds. With `wrap`, samples past the end are
    /// added at the beginning, so a looping buffer has no seam.
    void add(const Voice& voice, float start, bool wrap = false);
    void fadeOut(float seconds);
    /// Loudness as heard: the highest RMS level over any 50 ms window, in dB full scale.
    float loudness() const;
    /// Scales towards `targetDb` of loudness, but never past `peakCap` on any sample, so
    /// sounds of different shapes play at a like level.
    void normalizeLoudness(float targetDb, float peakCap = 0.95f);
    /// Soft saturation for punchier percussion.
    void drive(float amount);
    void lowpass(float hz);
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::vector<float> samples_;
};

/// Writes 16-bit mono PCM WAV; returns false (and leaves no partial file) on failure.
bool writeWav(const std::string& path, const Buffer& buffer);

/// Deterministic noise source shared by all voices (seeded per sound for repeatability).
void seedNoise(uint32_t seed);

/// Equal-tempered frequency of a MIDI note number.
float midi(int note);

}  // namespace snd
