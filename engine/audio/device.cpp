/*
 * Drives the mixer from one of two clocks: SDL's audio thread asking for a buffer, or the elapsed
 * time passed to the null device. The SDL device starts paused and runs only while a mixer is
 * attached, and its lock keeps the callback out while the main thread changes the mixer. Failure
 * to open SDL's output falls back to the null device, so callers get a device either way.
 */
#include "engine/audio/device.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/audio/mixer.h"
#include "engine/platform/log.h"

namespace eng {

void NullAudioDevice::advance(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!mixer_ || !(seconds > 0)) return;
    pending_ += static_cast<double>(seconds) * mixer_->sampleRate();
    const double whole = std::floor(pending_);
    // The fraction carries over, so no time is lost: at 44100 Hz, steps of 1/64 s are 689.0625
    // frames each, giving 689 per call and 690 on the sixteenth.
    pending_ -= whole;
    const auto frames = static_cast<size_t>(whole);
    if (frames == 0) return;
    if (keepOutput_) {
        const size_t at = output_.size();
        output_.resize(at + 2 * frames);
        mixer_->mix(output_.data() + at, static_cast<int>(frames));
    } else {
        mixer_->skip(static_cast<int>(frames));
    }
    framesPulled_ += frames;
}

void NullAudioDevice::played(const PlayRecord& record) {
    ++playCount_;
    if (records_.size() < kMaxRecords) records_.push_back(record);
}

namespace {

/// The default output device, opened for float stereo at the mixer's rate; SDL converts
/// to whatever the hardware wants.
class SdlAudioDevice final : public AudioDevice {
  public:
    static std::unique_ptr<AudioDevice> open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        // The constructor is private, so make_unique cannot reach it. From here on each return
        // path balances the subsystem start through the destructor.
        std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice);
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        want.callback = &SdlAudioDevice::callback;
        want.userdata = d.get();
        SDL_AudioSpec have{};
        d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (d->id_ == 0) {
            error = SDL_GetError();
            return nullptr;  // the destructor releases the subsystem
        }
        return d;
    }

    ~SdlAudioDevice() override {
        if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isNull() const override { return false; }
    void attach(Mixer* mixer) override {
        // Once the lock is released, the callback can no longer be using the previous mixer.
        // Unpausing comes after, so the first buffer already finds the new one.
        SDL_LockAudioDevice(id_);
        mixer_ = mixer;
        SDL_UnlockAudioDevice(id_);
        SDL_PauseAudioDevice(id_, mixer ? 0 : 1);
    }
    void lock() override { SDL_LockAudioDevice(id_); }
    void unlock() override { SDL_UnlockAudioDevice(id_); }

  private:
    SdlAudioDevice() = default;

    // Runs on SDL's audio thread with the device lock held.
    static void SDLCALL callback(void* self, Uint8* stream, int length) {
        auto* d = static_cast<SdlAudioDevice*>(self);
        // A stereo float frame takes 8 bytes, so a 4096-byte buffer asks for 512 frames.
        const int frames = length / static_cast<int>(2 * sizeof(float));
        if (d->mixer_) {
            d->mixer_->mix(reinterpret_cast<float*>(stream), frames);
        } else {
            std::memset(stream, 0, static_cast<size_t>(length));
        }
    }

    SDL_AudioDeviceID id_ = 0;
    Mixer* mixer_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioDevice> makeAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto d = SdlAudioDevice::open(error)) return d;
    log::info("No audio device (" + error + "); sound is off");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace eng
