#pragma once
/// Sound clips: WAV files decoded once, at load, into the mixer's format (float samples
/// at the mixer's rate, mono or stereo interleaved), and a cache of them by name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

/// The rate every clip is converted to and the mixer runs at.
inline constexpr int kMixRate = 44100;

struct AudioClip {
    std::string name;
    int channels = 1;            // 1 (mono) or 2 (stereo, interleaved left/right)
    std::vector<float> samples;  // at kMixRate, in [-1, 1]

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    /// Length in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / kMixRate; }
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

/// Converts interleaved samples from `fromRate` to `toRate` by linear interpolation.
std::vector<float> resample(std::span<const float> samples, int channels, int fromRate, int toRate);

/// True for names the cache will turn into a file path: letters, digits, spaces, '_', '-',
/// '.' and '/' between non-empty folder names; never "." or ".." segments, never absolute.
bool isValidClipName(std::string_view name);

/// Clips by name, loaded on first use from "<directory>/<name>.wav". A clip that is
/// missing, unreadable or badly named is logged once, with its name, and then reads as
/// nullptr (silence) without further lines.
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
