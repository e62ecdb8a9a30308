// WAV decoding into the mixer's format, clip names, and the clip cache.
#include <gtest/gtest.h>

#include "engine/audio/clip.h"
#include "engine/platform/log.h"
#include "wav_fixture.h"

namespace {

using namespace audiotest;

// Builds WAV files as byte vectors in memory and checks the float samples, frame counts and error
// texts the decoder gives for them. Samples are divided by 32768, so 16384 becomes 0.5 and 32767
// stays just below 1. The name check runs over lists of good and bad strings. The cache tests
// write the same kind of bytes into a temporary folder and ask for clips by name without the
// extension, so a lookup passes through name check, file and decoder, and its failures are read
// from captured log lines.
TEST(Wav, DecodesMonoAndStereoAtTheMixRate) {
    eng::AudioClip mono, stereo;
    std::string error;
    ASSERT_TRUE(eng::decodeWav(wav({0, 16384, -32768, 32767}), mono, error)) << error;
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767 / 32768.0f}));

    ASSERT_TRUE(eng::decodeWav(wav({8192, -8192, 16384, -16384}, {.channels = 2}), stereo, error));
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.frames(), 2u);
    EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f, -0.25f, 0.5f, -0.5f}));
}

TEST(Wav, OtherRatesAreResampledOnceWithLinearInterpolation) {
    // 22050 Hz doubles: every second frame lies halfway between two source frames.
    eng::AudioClip clip;
    std::string error;
    // Samples 0, 8192, 16384 are 0, 0.25, 0.5 after scaling. Output frame 1 is the mean of the
    // first two, 0.125, and frame 3 the mean of the last two, 0.375.
    ASSERT_TRUE(eng::decodeWav(wav({0, 8192, 16384}, {.rate = 22050}), clip, error)) << error;
    EXPECT_EQ(clip.frames(), 6u);
    EXPECT_FLOAT_EQ(clip.samples[0], 0.0f);
    EXPECT_FLOAT_EQ(clip.samples[1], 0.125f);
    EXPECT_FLOAT_EQ(clip.samples[2], 0.25f);
    EXPECT_FLOAT_EQ(clip.samples[3], 0.375f);

    // The length in seconds is kept whatever the source rate.
    ASSERT_TRUE(eng::decodeWav(wav(std::vector<int16_t>(4800), {.rate = 48000}), clip, error));
    // 4800 frames at 48000 Hz are 0.1 s. The tolerance leaves room for rounding to a whole number
    // of frames at the mix rate.
    EXPECT_NEAR(clip.length(), 0.1, 1e-4);
}

TEST(Wav, SkipsOtherChunksIncludingOddSizedOnes) {
    std::vector<uint8_t> list;
    tag(list, "LIST");
    // The length field counts the 3 content bytes but not the pad byte. A reader that moves on by
    // 3 alone would look for the next chunk tag one byte too early.
    put(list, 3, 4);
    list.insert(list.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
    eng::AudioClip clip;
    std::string error;
    // The odd chunk stands both before fmt and between fmt and data, so skipping has to work at
    // either place.
    ASSERT_TRUE(
        eng::decodeWav(riff({list, fmtChunk({}), list, dataChunk({100, 200})}), clip, error))
        << error;
    EXPECT_EQ(clip.frames(), 2u);
}

TEST(Wav, TruncatedDataKeepsTheWholeFramesThatArrived) {
    auto bytes = wav({1000, 2000, 3000, 4000}, {.channels = 2});
    // Two stereo frames take 8 bytes and 5 remain: one whole frame of 4 bytes and a single stray
    // byte. The header still announces all 8.
    bytes.resize(bytes.size() - 3);  // the last frame is cut inside its left sample
    eng::AudioClip clip;
    std::string error;
    ASSERT_TRUE(eng::decodeWav(bytes, clip, error)) << error;
    EXPECT_EQ(clip.frames(), 1u);
}

TEST(Wav, RejectsWhatItCannotPlayAndSaysWhy) {
    // Overwrites only the little-endian length field, bytes 4 to 7 after the tag. The chunk's
    // content keeps its real size, so the declared length is the one thing wrong.
    auto withFmtLength = [](uint32_t length) {
        auto f = fmtChunk({});
        f[4] = static_cast<uint8_t>(length), f[5] = static_cast<uint8_t>(length >> 8);
        f[6] = static_cast<uint8_t>(length >> 16), f[7] = static_cast<uint8_t>(length >> 24);
        return riff({f, dataChunk({1, 2})});
    };
    auto badAlign = fmtChunk({});
    // Byte 20 is the low byte of the block align: 8 bytes of chunk header, then format, channels,
    // rate and byte rate take 12. Mono 16-bit needs 2 there, so 7 contradicts the other fields.
    badAlign[20] = 7;
    std::vector<uint8_t> hugeChunk;
    tag(hugeChunk, "junk");
    // The length is 16 short of 2^32, so adding it to an offset in 32 bits would wrap around. The
    // valid data chunk placed behind it must not be found.
    put(hugeChunk, 0xFFFFFFF0u, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"not riff", std::vector<uint8_t>(64, 'x'), "not a RIFF WAVE"},
        {"no fmt", riff({dataChunk({1, 2})}), "no fmt chunk"},
        {"no data", riff({fmtChunk({})}), "no data chunk"},
        {"8-bit", wav({1, 2}, {.bits = 8}), "16-bit PCM only"},
        {"float", wav({1, 2}, {.bits = 32, .format = 3}), "16-bit PCM only"},
        {"3 channels", wav({1, 2, 3}, {.channels = 3}), "3 channels"},
        {"no channels", wav({1, 2}, {.channels = 0}), "0 channels"},
        {"rate 0", wav({1, 2}, {.rate = 0}), "sample rate 0 Hz"},
        {"fmt longer than file", withFmtLength(4000), "damaged fmt"},
        {"fmt too short", withFmtLength(8), "damaged fmt"},
        {"block align", riff({badAlign, dataChunk({1, 2})}), "damaged fmt"},
        {"chunk length past the end", riff({fmtChunk({}), hugeChunk, dataChunk({1, 2})}),
         "no data chunk"},
    };
    for (const Case& c : cases) {
        eng::AudioClip clip;
        // A marker set before the call: a decoder that wrote its result before finishing its
        // checks would change it.
        clip.channels = 2;
        std::string error;
        EXPECT_FALSE(eng::decodeWav(c.bytes, clip, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(clip.channels, 2) << c.what << ": the clip is left alone";
    }
}

TEST(Wav, RefusesClipsLongerThanTheLimit) {
    // The header claims a long clip at a low rate; the samples are really there.
    const int rate = 1000;
    eng::AudioClip clip;
    std::string error;
    // The clip is one second over the limit. The limit is in seconds, so the low rate keeps the
    // input small, at 1000 samples for each second.
    EXPECT_FALSE(eng::decodeWav(
        wav(std::vector<int16_t>(static_cast<size_t>(rate) * (eng::kMaxClipSeconds + 1)),
            {.rate = rate}),
        clip, error));
    EXPECT_NE(error.find("longer than"), std::string::npos);
}

TEST(ClipName, OnlyPlainRelativeNamesBecomePaths) {
    for (const char* ok : {"punch", "hurt2", "ui/click", "Sword-Hit_02", "ori.v2", "big hit"})
        EXPECT_TRUE(eng::isValidClipName(ok)) << ok;
    // Covers empty, "." and ".." segments, absolute paths, backslashes, colons and control
    // characters. A dot inside a segment, as in "ori.v2" above, is allowed.
    for (const char* bad : {"", "..", "../secret", "a/../../b", "/etc/passwd", "a//b", "a/", "./a",
                            "a\\b", "a:b", "a\nb"})
        EXPECT_FALSE(eng::isValidClipName(bad)) << bad;
    // The explicit length keeps the NUL and the "b" in the string. Built from the pointer alone it
    // would be just "a", a valid name.
    EXPECT_FALSE(eng::isValidClipName(std::string("a\0b", 3)));
}

TEST(ClipCache, LoadsByNameOnceAndSharesTheClip) {
    TempDir dir;
    writeFile(dir.path / "punch.wav", wav({100, 200, 300}));
    writeFile(dir.path / "ui" / "click.wav", wav({1}, {.rate = 22050}));
    eng::ClipCache cache(dir.path);
    auto a = cache.get("punch");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "punch");
    EXPECT_EQ(a->frames(), 3u);
    std::filesystem::remove(dir.path / "punch.wav");
    // Compares the pointers, so both callers must hold the very same clip and not two equal ones.
    EXPECT_EQ(cache.get("punch"), a) << "cached, not read again";
    ASSERT_TRUE(cache.get("ui/click"));
    // One sample at 22050 Hz becomes two frames, which shows that cached clips are already at the
    // mix rate.
    EXPECT_EQ(cache.get("ui/click")->frames(), 2u);
}

TEST(ClipCache, MissingUnreadableOrBadlyNamedClipsAreLoggedOnceEach) {
    TempDir dir;
    // Only the first tag is there, so the file opens but decoding fails. That is a different
    // failure from the missing file below.
    writeFile(dir.path / "broken.wav", {'R', 'I', 'F', 'F'});
    // A real clip next to the sound folder, reachable only through "..".
    const std::string outside = dir.path.filename().string() + "_outside";
    writeFile(dir.path.parent_path() / (outside + ".wav"), wav({1, 2}));
    eng::ClipCache cache(dir.path);
    // The capture has to exist before the first lookup, because a name that has failed once is not
    // logged again.
    eng::log::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cache.get("nothere"));
        EXPECT_FALSE(cache.get("broken"));
        EXPECT_FALSE(cache.get("../" + outside)) << "never read outside the sound folder";
    }
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.count("\"nothere\""), 1);
    EXPECT_EQ(capture.count("\"broken\""), 1);
    EXPECT_EQ(capture.count("\"../" + outside + "\""), 1);
    EXPECT_TRUE(capture.containsError("not a RIFF WAVE"));
    // This file lies beside the temporary folder and not in it, so it is removed separately.
    std::filesystem::remove(dir.path.parent_path() / (outside + ".wav"));
}

TEST(ClipCache, ClipsMadeInCodeReplaceFiles) {
    TempDir dir;
    writeFile(dir.path / "beep.wav", wav({1, 2, 3}));
    eng::ClipCache cache(dir.path);
    eng::AudioClip made;
    made.samples = {0.5f};
    // The file of the same name holds 3 frames, so the single frame found below can only come from
    // the added clip. Its name was left unset and is filled in from the key.
    cache.add("beep", made);
    ASSERT_TRUE(cache.get("beep"));
    EXPECT_EQ(cache.get("beep")->frames(), 1u);
    EXPECT_EQ(cache.get("beep")->name, "beep");
}

}  // namespace
