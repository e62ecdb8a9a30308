/*
 * Builds WAV files byte by byte in memory and puts them on disk for tests that load clips. Small
 * helpers append little-endian numbers and four-letter ids to a byte vector, the chunk builders
 * use them to make whole chunks, and riff wraps a list of chunks in the outer header. As each
 * chunk is a vector of its own, a test can leave one out or pair samples with a format that does
 * not fit them.
 */
#pragma once
// Small WAV images made in the test, and a scratch folder for them.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

struct WavFormat {
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    int format = 1;  // PCM
};

// Appends the low n bytes of v, lowest first, as RIFF stores numbers: put(b, 0x0102, 2) adds 02,
// then 01. n may be 4 at most, because shifting a uint32_t by 32 or more is undefined.
inline void put(std::vector<uint8_t>& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

inline std::vector<uint8_t> fmtChunk(const WavFormat& s) {
    std::vector<uint8_t> b;
    tag(b, "fmt ");
    put(b, 16, 4);
    put(b, static_cast<uint32_t>(s.format), 2);
    put(b, static_cast<uint32_t>(s.channels), 2);
    put(b, static_cast<uint32_t>(s.rate), 4);
    // Bytes per second: 22050 Hz with 2 channels of 16 bits gives 88200.
    put(b, static_cast<uint32_t>(s.rate * s.channels * s.bits / 8), 4);
    put(b, static_cast<uint32_t>(s.channels * s.bits / 8), 2);
    put(b, static_cast<uint32_t>(s.bits), 2);
    return b;
}

inline std::vector<uint8_t> dataChunk(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    tag(b, "data");
    put(b, static_cast<uint32_t>(samples.size() * 2), 4);
    for (int16_t s : samples) put(b, static_cast<uint16_t>(s), 2);
    return b;
}

/// "RIFF" <size> "WAVE" followed by the given chunks.
inline std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body;
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> b;
    tag(b, "RIFF");
    // The size leaves out the first 8 bytes but counts the "WAVE" tag, hence the 4.
    put(b, static_cast<uint32_t>(body.size() + 4), 4);
    tag(b, "WAVE");
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline std::vector<uint8_t> wav(const std::vector<int16_t>& samples, WavFormat s = {}) {
    return riff({fmtChunk(s), dataChunk(samples)});
}

inline void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// A fresh folder under the build tree, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::path(RAGBRAWL_BINARY_DIR) / "test_tmp" /
               ("audio_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // With an error code the removal reports failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace audiotest
