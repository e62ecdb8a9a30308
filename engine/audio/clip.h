#pragma once
/// Sound clips: WAV files in the mixer's format (float samples at the mixer's rate, mono
/// or stereo interleaved), and a cache of them by name. The cache checks a file whole when
/// it loads it and converts its samples when they are first heard.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

/// The rate every clip is converted to and the mixer runs at.
inline constexpr int kMixRate = 44100;

/// A checked WAV image whose samples are converted to kMixRate on first use.
class WaitingSamples {
  public:
    /// `data`: offset of the first sample in `bytes`; `frames` whole frames follow it.
    WaitingSamples(std::vector<uint8_t> bytes, size_t data, size_t frames, int channels, int rate);
    /// Frames after the conversion.
    size_t frames() const { return outFrames_; }
    /// Converts once; a call from another thread meanwhile waits for it.
    const std::vector<float>& samples() const;
    bool converted() const { return converted_; }

  private:
    mutable std::once_flag once_;
    mutable std::atomic<bool> converted_ = false;
    mutable std::vector<uint8_t> bytes_;  // released once converted
    mutable std::vector<float> samples_;
    size_t data_, inFrames_, outFrames_;
    int channels_, rate_;
};

struct AudioClip {
    std::string name;
    int channels = 1;            // 1 (mono) or 2 (stereo, interleaved left/right)
    std::vector<float> samples;  // at kMixRate, in [-1, 1]; a clip made in code fills it
    /// A clip loaded by the cache: its file's samples, still to be converted (else null).
    std::shared_ptr<const WaitingSamples> waiting;

    size_t frames() const {
        if (waiting) return waiting->frames();
        return channels > 0 ? samples.size() / channels : 0;
    }
    /// Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / kMixRate; }
    /// The samples at kMixRate, converted now if they are waiting.
    std::span<const float> pcm() const {
        if (waiting) return waiting->samples();
        return samples;
    }
};

/// Limits that keep a damaged or hostile file from exhausting memory.
inline constexpr uintmax_t kMaxWavBytes = 64u << 20;
inline constexpr int kMaxClipSeconds = 300;

/// Decodes a RIFF WAVE image of 16-bit PCM, mono or stereo, at 1 kHz to 384 kHz, and
/// converts it to kMixRate. Chunk lengths are checked against the image, never trusted.
/// On failure returns false and says why in `error`; `out` is then unchanged.
bool decodeWav(std::span<const uint8_t> bytes, AudioClip& out, std::string& error);
/// Reads and decodes a WAV file (at most kMaxWavBytes).
bool loadWav(const std::filesystem::path& file, AudioClip& out, std::string& error);
/// As loadWav, checking the whole file now and leaving its samples `waiting` until
/// first heard; the result plays exactly the samples loadWav gives.
bool loadWavWaiting(const std::filesystem::path& file, AudioClip& out, std::string& error);

/// Converts interleaved samples from `fromRate` to `toRate` by linear interpolation.
std::vector<float> resample(std::span<const float> samples, int channels, int fromRate, int toRate);

/// True for names the cache will turn into a file path: letters, digits, spaces, '_', '-',
/// '.' and '/' between non-empty folder names; never "." or ".." segments, never absolute.
bool isValidClipName(std::string_view name);

/// Clips by name, loaded on first use from "<directory>/<name>.wav" with their samples
/// converted when first heard. A clip that is missing, unreadable, damaged or badly named
/// is logged once, with its name, and then reads as nullptr (silence) without further lines.
class ClipCache {
  public:
    explicit ClipCache(std::filesystem::path directory);

    std::shared_ptr<const AudioClip> get(std::string_view name);
    /// Registers a clip made in code under `name`, replacing any loaded one.
    void add(std::string name, AudioClip clip);
    const std::filesystem::path& directory() const { return directory_; }

  private:
    std::filesystem::path directory_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;  // nullptr: failed
};

/// The generated sound folder of this build.
std::filesystem::path defaultSoundDirectory();

}  // namespace eng
