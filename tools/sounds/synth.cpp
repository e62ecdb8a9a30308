/*
 * Turns voices into samples and samples into a WAV file. Buffer::add renders a voice one sample at
 * a time, from phase to wave shape, then filter, envelope and gain, and sums it onto what the
 * buffer already holds. The steps that act on the whole buffer change it in place, so their order
 * matters. Noise comes from one generator shared by all voices, so repeating a sound exactly means
 * calling seedNoise first and adding the voices in the same order.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace snd {
namespace {

uint32_t noiseState = 0x12345678u;

float noise() {
    // xorshift32: cheap, deterministic, good enough for audio noise.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
}

float waveAt(Wave wave, double phase, float duty) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Wave::Square:
            return p < duty ? 0.7f : -0.7f;
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0) * 0.6f;
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Noise:
            return noise();
    }
    return 0.0f;
}

void putLittle(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

void seedNoise(uint32_t seed) {
    // Zero would stay zero through every xorshift step and give a constant -1 instead of noise.
    noiseState = seed ? seed : 1u;
}

float midi(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

// Each stage takes its own time off t before the next test. A stage of zero length is skipped,
// since t is then never below it, and so is never divided by.
float Envelope::at(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0f - (1.0f - sustain) * (t / decay);
    t -= decay;
    if (t < hold) return sustain;
    t -= hold;
    if (t < release) return sustain * (1.0f - t / release);
    return 0.0f;
}

Buffer::Buffer(float seconds)
    : samples_(static_cast<size_t>(std::max(1.0f, seconds * kRate)), 0.0f) {}

void Buffer::add(const Voice& v, float start, bool wrap) {
    const float length = v.env.length();
    const auto count = static_cast<size_t>(length * kRate);
    const auto first = static_cast<size_t>(std::max(0.0f, start) * kRate);
    const float alpha =
        v.lowpassHz > 0.0f
            ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * v.lowpassHz / kRate)
            : 1.0f;
    // A logarithmic slide covers equal musical intervals in equal times: 1900 to 280 Hz passes
    // about 729 Hz halfway. A freqEnd of 0 means no slide.
    const float slide = v.freqEnd > 0.0f ? std::log(v.freqEnd / v.freq) : 0.0f;
    double phase = 0.0;
    float filtered = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= samples_.size()) {
            if (!wrap) break;
            at %= samples_.size();
        }
        const float t = static_cast<float>(i) / kRate;
        float f = v.freq * std::exp(slide * (t / length));
        if (v.vibratoHz > 0.0f)
            f *= 1.0f +
                 v.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * v.vibratoHz * t);
        // Adding up the phase keeps the wave continuous while slide and vibrato change f;
        // computing it from f * t would make it jump.
        phase += f / kRate;
        const float raw = waveAt(v.wave, phase, v.duty);
        filtered += alpha * (raw - filtered);
        samples_[at] += filtered * v.gain * v.env.at(t);
    }
}

void Buffer::fadeOut(float seconds) {
    const auto n = std::min(samples_.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i)
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Takes the loudest 50 ms window, in steps of half a window, so silence after a short sound does
// not lower its reading.
float Buffer::loudness() const {
    const size_t window = kRate / 20;
    double best = 0.0;
    for (size_t start = 0; start < samples_.size(); start += window / 2) {
        const size_t end = std::min(samples_.size(), start + window);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
        best = std::max(best, sum / static_cast<double>(std::max<size_t>(1, end - start)));
        if (end == samples_.size()) break;
    }
    return best > 0.0 ? static_cast<float>(10.0 * std::log10(best)) : -200.0f;
}

void Buffer::normalizeLoudness(float targetDb, float peakCap) {
    float most = 0.0f;
    for (float s : samples_) most = std::max(most, std::fabs(s));
    // A silent buffer has no peak to scale and would divide by zero below.
    if (most <= 0.0f) return;
    float gain = std::pow(10.0f, (targetDb - loudness()) / 20.0f);
    gain = std::min(gain, peakCap / most);
    for (float& s : samples_) s *= gain;
}

void Buffer::drive(float amount) {
    // Dividing by tanh(amount) keeps a sample of 1 at 1 while quieter ones are raised; amount must
    // not be zero.
    for (float& s : samples_) s = std::tanh(s * amount) / std::tanh(amount);
}

void Buffer::lowpass(float hz) {
    const float alpha = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / kRate);
    float y = 0.0f;
    for (float& s : samples_) s = y += alpha * (s - y);
}

bool writeWav(const std::string& path, const Buffer& buffer) {
    // Writing to a side file and renaming it at the end means a failed write never leaves half a
    // sound under the final name.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const auto& samples = buffer.samples();
        const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The 36 is 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data header.
        putLittle(out, 36 + dataBytes, 4);
        out.write("WAVEfmt ", 8);
        putLittle(out, 16, 4);         // fmt chunk size
        putLittle(out, 1, 2);          // PCM
        putLittle(out, 1, 2);          // mono
        putLittle(out, kRate, 4);      // sample rate
        putLittle(out, kRate * 2, 4);  // byte rate
        putLittle(out, 2, 2);          // block align
        putLittle(out, 16, 2);         // bits per sample
        out.write("data", 4);
        putLittle(out, dataBytes, 4);
        for (float s : samples) {
            const float clamped = std::clamp(s, -1.0f, 1.0f);
            const auto value = static_cast<int16_t>(std::lround(clamped * 32767.0f));
            putLittle(out, static_cast<uint16_t>(value), 2);
        }
        if (!out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    // The block above has closed the file by now, which some systems need before a rename.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace snd
