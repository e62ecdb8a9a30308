// Audio figures: the mixer's cost per second of output with many voices at odd pitches,
// which bounds what the audio callback spends, and the cost of decoding a clip.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The samples lie interleaved, and the sine advances with each sample rather than each frame, so
// the two channels of a stereo clip hold neighbouring points of one wave.
eng::AudioClip tone(int channels, double seconds) {
    eng::AudioClip c;
    c.channels = channels;
    const auto frames = static_cast<size_t>(seconds * eng::kMixRate);
    c.samples.resize(frames * channels);
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.1f * static_cast<float>(std::sin(0.03 * static_cast<double>(i)));
    return c;
}

// Milliseconds of work per second of mixed output.
double mixMsPerSecond(int voices) {
    // Two clips serve all voices: even voices share the mono one, odd voices the stereo one.
    auto mono = std::make_shared<const eng::AudioClip>(tone(1, 0.7));
    auto stereo = std::make_shared<const eng::AudioClip>(tone(2, 1.3));
    eng::Mixer mixer;
    for (int v = 0; v < voices; ++v) {
        const int id = mixer.addVoice();
        // The second value differs for every voice, from 0.9 for voice 0 to 1.303 for voice 31.
        mixer.play(id, v % 2 ? stereo : mono, {0.5f, 0.9f + 0.013f * v, true, false});
    }
    constexpr int kBlock = 512;
    constexpr int kSeconds = 20;
    std::vector<float> out(2 * kBlock);
    // The division drops a partial last block, so the result below is divided by the seconds
    // really mixed, not by kSeconds.
    const int blocks = kSeconds * eng::kMixRate / kBlock;
    auto t0 = Clock::now();
    for (int b = 0; b < blocks; ++b) mixer.mix(out.data(), kBlock);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return ms / (static_cast<double>(blocks) * kBlock / eng::kMixRate);
}

// Microseconds to decode and convert one second of 22050 Hz mono WAV.
double decodeUsPerSecond() {
    constexpr int kRate = 22050;
    // A 44-byte header and 22050 two-byte samples, 44144 bytes in all. The samples stay zero.
    std::vector<uint8_t> wav(44 + 2 * kRate);
    // Writes the low n bytes of v, lowest first as WAV wants: 22050 (0x5622) becomes 22 56 00 00.
    auto put = [&](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) wav[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const size_t where[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) wav[where[i] + k] = static_cast<uint8_t>(tags[i][k]);
    // The RIFF size leaves out its own first 8 bytes: 44136 here.
    put(4, static_cast<uint32_t>(wav.size() - 8), 4);
    put(16, 16, 4), put(20, 1, 2), put(22, 1, 2), put(24, kRate, 4), put(28, 2 * kRate, 4);
    put(32, 2, 2), put(34, 16, 2), put(40, 2 * kRate, 4);
    constexpr int kRuns = 200;
    auto t0 = Clock::now();
    for (int r = 0; r < kRuns; ++r) {
        // A new clip each run keeps the allocation of its samples in the measured time.
        eng::AudioClip clip;
        std::string error;
        if (!eng::decodeWav(wav, clip, error)) return -1;
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kRuns;
}

}  // namespace

int main() {
    std::printf("bench audio_mix_8_voices_one_second: %.3f ms\n", mixMsPerSecond(8));
    std::printf("bench audio_mix_32_voices_one_second: %.3f ms\n", mixMsPerSecond(32));
    std::printf("bench audio_decode_wav_22k_mono_one_second: %.1f us\n", decodeUsPerSecond());
}
