#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

int Mixer::addVoice() {
    if (!free_.empty()) {
        const int id = free_.back();
        free_.pop_back();
        voices_[id] = Voice{};
        voices_[id].used = true;
        return id;
    }
    voices_.push_back(Voice{});
    voices_.back().used = true;
    return static_cast<int>(voices_.size()) - 1;
}

void Mixer::removeVoice(int voice) {
    if (Voice* v = find(voice)) {
        *v = Voice{};
        free_.push_back(voice);
    }
}

Mixer::Voice* Mixer::find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].used)
        return nullptr;
    return &voices_[voice];
}

const Mixer::Voice* Mixer::find(int voice) const {
    return const_cast<Mixer*>(this)->find(voice);
}

VoiceParams Mixer::sanitize(const VoiceParams& p) {
    VoiceParams s = p;
    s.volume = std::isfinite(p.volume) ? std::clamp(p.volume, 0.0f, 1.0f) : 0.0f;
    s.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, kMaxPitch) : 0.0f;
    return s;
}

void Mixer::play(int voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    Voice* v = find(voice);
    if (!v) return;
    v->clip = std::move(clip);
    v->params = sanitize(params);
    v->position = 0;
    v->playing = v->clip != nullptr && v->clip->frames() > 0;
}

void Mixer::stop(int voice) {
    if (Voice* v = find(voice)) v->playing = false;
}

void Mixer::setParams(int voice, const VoiceParams& params) {
    if (Voice* v = find(voice)) v->params = sanitize(params);
}

bool Mixer::playing(int voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

double Mixer::position(int voice) const {
    const Voice* v = find(voice);
    return v ? v->position : 0;
}

int Mixer::playingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void Mixer::setGroupVolume(AudioGroup group, float volume) {
    groupVolume_[static_cast<int>(group)] =
        std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool Mixer::skipExactly(Voice& v, size_t n, int frames) {
    // The steps below add the pitch to the position one frame at a time. The pitch is a
    // float, so it is a whole number S of units u (a power of two); from a position that is
    // a whole number P of units, with every value met below 2^52 units, each of those
    // additions and wraps is exact, and whole numbers give the same end in a few operations
    // (a headless run moves every sound on this way every frame). Anything else takes the
    // steps one by one.
    const double step = v.params.pitch;
    int e;
    std::frexp(step, &e);
    const int toUnits = 24 - e;
    const double pd = std::ldexp(v.position, toUnits), sd = std::ldexp(step, toUnits);
    const double nd = std::ldexp(static_cast<double>(n), toUnits);
    constexpr double kExact = 0x1p52;
    if (!(v.position >= 0) || pd != std::floor(pd) || sd != std::floor(sd) ||
        nd != std::floor(nd) || pd >= kExact || nd + sd >= kExact || n == 0)
        return false;
    const auto p = static_cast<uint64_t>(pd), s = static_cast<uint64_t>(sd),
               len = static_cast<uint64_t>(nd);
    const auto fromUnits = [&](uint64_t units) {
        return std::ldexp(static_cast<double>(units), -toUnits);
    };
    if (!v.params.loop) {
        // Stops once the position reaches the end, at the latest after the last step.
        if (p >= len || len - p <= s * static_cast<uint64_t>(frames)) {
            v.playing = false;
            v.position = static_cast<double>(n);
        } else {
            v.position = fromUnits(p + s * static_cast<uint64_t>(frames));
        }
        return true;
    }
    // Wrapped before each step that starts at or past the end: the last step starts from
    // where the frames before it leave the position, taken round the clip.
    v.position = fromUnits((p + s * static_cast<uint64_t>(frames - 1)) % len + s);
    return true;
}

void Mixer::render(Voice& v, float* out, int frames, float groupGain) {
    const AudioClip& clip = *v.clip;
    const size_t n = clip.frames();
    // Moving on needs only the length: samples waiting for their first use stay so.
    const float* s = out ? clip.pcm().data() : nullptr;
    const bool stereo = clip.channels == 2;
    const double step = v.params.pitch;
    const float gain = v.params.mute ? 0.0f : v.params.volume * groupGain;
    if (step <= 0) return;  // held in place, silent
    double pos = v.position;
    if (!out && skipExactly(v, n, frames)) return;
    for (int f = 0; f < frames; ++f) {
        if (pos >= static_cast<double>(n)) {
            if (!v.params.loop) {
                v.playing = false;
                break;
            }
            pos = std::fmod(pos, static_cast<double>(n));
        }
        const auto i = static_cast<size_t>(pos);
        const auto t = static_cast<float>(pos - static_cast<double>(i));
        // The frame after the last one is the first when looping; otherwise the last holds.
        const size_t k = i + 1 < n ? i + 1 : (v.params.loop ? 0 : i);
        if (out && gain > 0) {
            if (stereo) {
                const float l = s[2 * i] + (s[2 * k] - s[2 * i]) * t;
                const float r = s[2 * i + 1] + (s[2 * k + 1] - s[2 * i + 1]) * t;
                out[2 * f] += l * gain;
                out[2 * f + 1] += r * gain;
            } else {
                const float m = (s[i] + (s[k] - s[i]) * t) * gain;
                out[2 * f] += m;
                out[2 * f + 1] += m;
            }
        }
        pos += step;
    }
    // A clip that ends exactly at the end of this block stops now, not one block late.
    if (v.playing && !v.params.loop && pos >= static_cast<double>(n)) v.playing = false;
    v.position = v.playing ? pos : static_cast<double>(n);
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (paused_) return;
    for (Voice& v : voices_)
        if (v.playing && v.clip) render(v, out, frames, groupVolume(v.params.group));
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesMixed_ += static_cast<uint64_t>(frames);
}

void Mixer::skip(int frames) {
    if (frames <= 0 || paused_) return;
    for (Voice& v : voices_)
        if (v.playing && v.clip) render(v, nullptr, frames, 1);
    framesMixed_ += static_cast<uint64_t>(frames);
}

}  // namespace eng
