#pragma once
/// Audio back ends. The SDL device pulls the mixer from SDL's audio thread; the null
/// device, used headless, pulls it on the main loop at the frame rate and records the play
/// requests so that runs and tests can see what sounded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Mixer;

/// One play request as the back end saw it.
struct PlayRecord {
    std::string clip;
    uint64_t frame = 0;   // the scene frame in which play() was called
    uint64_t sample = 0;  // the mixer's output position at that moment, in frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool loaded = true;  // false when the clip could not be loaded and played as silence
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual bool isNull() const = 0;
    /// True when the output is mixed from the clips' samples (not only moved on).
    virtual bool mixesSamples() const { return true; }
    /// Starts feeding the output from `mixer`; nullptr stops it. The mixer outlives the
    /// attachment.
    virtual void attach(Mixer* mixer) = 0;
    /// Held around every use of the attached mixer from the main thread.
    virtual void lock() {}
    virtual void unlock() {}
    /// Called once per frame with the real time that elapsed.
    virtual void advance(float /*seconds*/) {}
    virtual void played(const PlayRecord& /*record*/) {}
};

class NullAudioDevice final : public AudioDevice {
  public:
    /// Records kept (from the start, or since `clearRecords`): more than any test reads,
    /// and a few hundred kilobytes, which a headless run of hours fills in minutes and
    /// then holds. Later plays are still counted by `playCount`.
    static constexpr size_t kMaxRecords = 4096;

    bool isNull() const override { return true; }
    bool mixesSamples() const override { return keepOutput_; }
    void attach(Mixer* mixer) override { mixer_ = mixer; }
    /// Mixes the frames that `seconds` of real time hold at the mixer's rate (the
    /// fraction left over carries to the next call).
    void advance(float seconds) override;
    void played(const PlayRecord& record) override;

    const std::vector<PlayRecord>& records() const { return records_; }
    uint64_t playCount() const { return playCount_; }
    void clearRecords() { records_.clear(); }

    /// Keeps every mixed frame in `output()` (stereo interleaved); for tests and short runs.
    void keepOutput(bool on) { keepOutput_ = on; }
    const std::vector<float>& output() const { return output_; }
    uint64_t framesPulled() const { return framesPulled_; }

  private:
    Mixer* mixer_ = nullptr;
    std::vector<PlayRecord> records_;
    uint64_t playCount_ = 0;
    bool keepOutput_ = false;
    std::vector<float> output_;
    double pending_ = 0;
    uint64_t framesPulled_ = 0;
};

/// The null device when `headless`; otherwise the default SDL output device, or, when it
/// cannot be opened (no sound card, no driver), one log line and the null device.
std::unique_ptr<AudioDevice> makeAudioDevice(bool headless);

}  // namespace eng
