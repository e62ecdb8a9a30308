/*
 * Turns WAV images into interleaved float samples at the mixer's rate and hands them out as shared
 * clips by name. Both ways of loading run the same layout check before a sample is touched; one
 * converts at once, the other moves the raw bytes into an object that converts them on the first
 * request for samples. That object reports its length before converting, so the predicted frame
 * count has to match what the resampler makes. The cache also stores failures, as null clips, so a
 * bad name costs one attempt and one log line.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/platform/log.h"

namespace eng {

namespace {

uint32_t le32(const uint8_t* p) {
    // Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign
    // bit of an int. Building the value bytewise also works at odd addresses and on hosts of
    // either byte order.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

/// Where a checked image keeps its samples.
struct WavLayout {
    size_t data = 0;  // offset of the first sample
    size_t frames = 0;
    int channels = 1;
    int rate = kMixRate;
};

// Writes `out` only after the last check, so a rejected image leaves it untouched. The first chunk
// of each kind counts; later ones of the same kind are stepped over.
bool readLayout(std::span<const uint8_t> bytes, WavLayout& out, std::string& error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const uint8_t* fmt = nullptr;
    uint32_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Chunks follow one another, each padded to an even length. The RIFF length is not
    // used: the image itself bounds every chunk.
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* id = b + at;
        // Held in 64 bits so that adding the body offset and the pad byte cannot wrap, even where
        // size_t has 32 bits.
        const uint64_t declared = le32(b + at + 4);
        const size_t body = at + 8;
        const size_t available = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0 && !fmt) {
            if (declared < 16 || declared > available) {
                error = "damaged fmt chunk";
                return false;
            }
            fmt = b + body;
            fmtSize = static_cast<uint32_t>(declared);
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = b + body;
            // A file cut short keeps the samples that did arrive.
            dataSize = static_cast<size_t>(std::min<uint64_t>(declared, available));
        }
        // A chunk of 5 bytes whose body starts at 20 puts the next header at 26. The sum is at
        // least 8 past `at`, so the walk moves on even over empty chunks.
        const uint64_t next = body + declared + (declared & 1);
        if (next > size) break;
        at = static_cast<size_t>(next);
    }
    if (!fmt) {
        error = "no fmt chunk";
        return false;
    }
    if (!data) {
        error = "no data chunk";
        return false;
    }
    uint16_t format = le16(fmt);
    const int channels = le16(fmt + 2);
    const uint32_t rate = le32(fmt + 4);
    const int blockAlign = le16(fmt + 12);
    const int bits = le16(fmt + 14);
    // The real format code sits in the first two bytes of the sub-format field, at offset 24. A
    // chunk too short to hold that field keeps 0xFFFE and is refused just below.
    if (format == kFormatExtensible && fmtSize >= 40) format = le16(fmt + 24);  // sub-format
    if (format != kFormatPcm || bits != 16) {
        error = "unsupported sample format (16-bit PCM only)";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (mono or stereo only)";
        return false;
    }
    // Mono must give 2 and stereo 4. This also keeps the divisor of the frame count from being
    // zero.
    if (blockAlign != channels * 2) {
        error = "damaged fmt chunk";
        return false;
    }
    if (rate < 1000 || rate > 384000) {
        error = "sample rate " + std::to_string(rate) + " Hz out of range";
        return false;
    }
    // Whole frames only: 10 data bytes of stereo make 2 frames, and the last 2 bytes are dropped.
    const size_t frames = dataSize / blockAlign;
    // Measured in time, not bytes, so the converted clip is bounded too: at most 300 * 44100 =
    // 13,230,000 frames from any accepted rate.
    if (frames > static_cast<size_t>(kMaxClipSeconds) * rate) {
        error = "longer than " + std::to_string(kMaxClipSeconds) + " s";
        return false;
    }
    out = {static_cast<size_t>(data - b), frames, channels, static_cast<int>(rate)};
    return true;
}

/// The image's samples at kMixRate.
std::vector<float> convert(const uint8_t* data, size_t frames, int channels, int rate) {
    std::vector<float> samples(frames * channels);
    // The cast brings back the sign, so 0x8000 reads as -32768 and becomes exactly -1, while 32767
    // ends just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(le16(data + 2 * i)) / 32768.0f;
    // Without the move the conditional would copy the whole buffer, since its result is a new
    // vector.
    return rate == kMixRate ? std::move(samples) : resample(samples, channels, rate, kMixRate);
}

/// Frames that resample() makes of `frames` at `fromRate`.
size_t convertedFrames(size_t frames, int fromRate) {
    if (fromRate == kMixRate || frames == 0) return frames;
    // Must stay the same rounding as in resample(), or a waiting clip would report a length its
    // samples do not have. 1000 frames at 48000 Hz give 918.75, so 919.
    return static_cast<size_t>(
        std::llround(static_cast<double>(frames) * kMixRate / static_cast<double>(fromRate)));
}

bool readWavFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes,
                 std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no file " + file.string();
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string();
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no allocation.
    if (size > kMaxWavBytes) {
        error = file.string() + " is larger than " + std::to_string(kMaxWavBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = "cannot read " + file.string();
        return false;
    }
    return true;
}

}  // namespace

WaitingSamples::WaitingSamples(std::vector<uint8_t> bytes, size_t data, size_t frames,
                               int channels, int rate)
    : bytes_(std::move(bytes)),
      data_(data),
      inFrames_(frames),
      outFrames_(convertedFrames(frames, rate)),
      channels_(channels),
      rate_(rate) {}

const std::vector<float>& WaitingSamples::samples() const {
    // If the conversion throws, the flag stays unset and the bytes are still there, so a later
    // call tries again.
    std::call_once(once_, [this] {
        samples_ = convert(bytes_.data() + data_, inFrames_, channels_, rate_);
        // Swapping with a temporary gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(bytes_);
        // Set last, so a thread that sees true also finds the samples complete.
        converted_ = true;
    });
    return samples_;
}

bool decodeWav(std::span<const uint8_t> bytes, AudioClip& out, std::string& error) {
    WavLayout w;
    if (!readLayout(bytes, w, error)) return false;
    out.channels = w.channels;
    out.samples = convert(bytes.data() + w.data, w.frames, w.channels, w.rate);
    // A clip reads from `waiting` whenever it is set, so one left from an earlier load would hide
    // the new samples.
    out.waiting = nullptr;
    return true;
}

bool loadWav(const std::filesystem::path& file, AudioClip& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWavFile(file, bytes, error)) return false;
    if (!decodeWav(bytes, out, error)) {
        error += " in " + file.string();
        return false;
    }
    return true;
}

bool loadWavWaiting(const std::filesystem::path& file, AudioClip& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWavFile(file, bytes, error)) return false;
    WavLayout w;
    if (!readLayout(bytes, w, error)) {
        error += " in " + file.string();
        return false;
    }
    out.channels = w.channels;
    out.samples.clear();
    // The layout holds an offset, not a pointer, so it stays right when the bytes move into their
    // new owner.
    out.waiting =
        std::make_shared<const WaitingSamples>(std::move(bytes), w.data, w.frames, w.channels, w.rate);
    return true;
}

std::vector<float> resample(std::span<const float> samples, int channels, int fromRate,
                            int toRate) {
    if (channels <= 0 || fromRate <= 0 || toRate <= 0) return {};
    const size_t inFrames = samples.size() / channels;
    if (inFrames == 0) return {};
    const auto outFrames = static_cast<size_t>(
        std::llround(static_cast<double>(inFrames) * toRate / static_cast<double>(fromRate)));
    std::vector<float> out(outFrames * channels);
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t j = 0; j < outFrames; ++j) {
        // Computed afresh from j, so rounding errors do not add up over a long clip.
        const double pos = j * step;
        // Both indices stop at the last frame. Going from 22050 to 44100 Hz, 3 frames become 6
        // with a step of 0.5: output 3 lies halfway between frames 1 and 2, and output 5, at 2.5,
        // repeats frame 2.
        const size_t i = std::min(static_cast<size_t>(pos), inFrames - 1);
        const size_t k = std::min(i + 1, inFrames - 1);
        const auto frac = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = samples[i * channels + c];
            const float b = samples[k * channels + c];
            out[j * channels + c] = a + (b - a) * frac;
        }
    }
    return out;
}

bool isValidClipName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t segmentStart = 0;
    // Runs one past the end so that the last segment gets the same check as those before a slash.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view segment = name.substr(segmentStart, i - segmentStart);
            // An empty segment covers a leading, trailing or doubled slash.
            if (segment.empty() || segment == "." || segment == "..") return false;
            segmentStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

ClipCache::ClipCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::shared_ptr<const AudioClip> ClipCache::get(std::string_view name) {
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> loaded;
    std::string error;
    // Tested before the path is joined, because joining an absolute path would replace the
    // directory.
    if (!isValidClipName(name)) {
        error = "not a valid clip name";
    } else {
        AudioClip clip;
        clip.name = key;
        if (loadWavWaiting(directory_ / (key + ".wav"), clip, error))
            loaded = std::make_shared<const AudioClip>(std::move(clip));
    }
    if (!loaded) log::error("Sound \"" + key + "\" could not be loaded: " + error);
    // Stores null on failure as well, which is what stops further attempts and log lines.
    clips_.emplace(key, loaded);
    return loaded;
}

void ClipCache::add(std::string name, AudioClip clip) {
    clip.name = name;
    // Replaces a remembered failure too; whoever already holds the old clip keeps it.
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::filesystem::path defaultSoundDirectory() {
    return std::filesystem::path(RAGBRAWL_ASSET_DIR) / "sounds";
}

}  // namespace eng
