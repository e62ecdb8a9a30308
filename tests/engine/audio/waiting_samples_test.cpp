// Clips from the cache convert their samples when first heard: until then they have their
// exact length, and once heard they play what an eager decode plays, sample for sample.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "wav_fixture.h"

namespace {

using namespace audiotest;

/// A few hundred frames of a tone, so that resampling has something to interpolate.
std::vector<int16_t> tone(size_t samples) {
    std::vector<int16_t> v(samples);
    for (size_t i = 0; i < samples; ++i)
        v[i] = static_cast<int16_t>(20000 * std::sin(0.05 * static_cast<double>(i)));
    return v;
}

struct Shape {
    int rate;
    int channels;
};

TEST(WaitingSamples, ConvertToExactlyWhatAnEagerDecodeGives) {
    const Shape shapes[] = {{22050, 1}, {22050, 2}, {44100, 1}, {48000, 2}, {11025, 1},
                            {8000, 2}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.rate) + " Hz, " + std::to_string(s.channels) + " ch");
        TempDir dir;
        writeFile(dir.path / "t.wav",
                  wav(tone(2 * 331), {.rate = s.rate, .channels = s.channels}));
        eng::AudioClip eager;
        std::string error;
        ASSERT_TRUE(eng::loadWav(dir.path / "t.wav", eager, error)) << error;

        eng::ClipCache cache(dir.path);
        const auto clip = cache.get("t");
        ASSERT_TRUE(clip && clip->waiting);
        EXPECT_FALSE(clip->waiting->converted());
        EXPECT_EQ(clip->frames(), eager.frames()) << "the length is known before converting";
        EXPECT_EQ(clip->channels, eager.channels);
        const std::span<const float> pcm = clip->pcm();
        EXPECT_TRUE(clip->waiting->converted());
        EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), eager.samples.begin(), eager.samples.end()));
    }
}

TEST(WaitingSamples, DamagedFilesAreStillRefusedWhenLoaded) {
    TempDir dir;
    writeFile(dir.path / "cut.wav", riff({fmtChunk({.bits = 8}), dataChunk({1, 2})}));
    eng::log::LogCapture capture;
    eng::ClipCache cache(dir.path);
    EXPECT_FALSE(cache.get("cut"));
    EXPECT_TRUE(capture.containsError("16-bit PCM only"));
}

/// One source playing `clip` headless for `frames` scene frames; the null device keeps its
/// output when `keep`.
struct Playing {
    eng::Scene scene;
    eng::AudioSystem* audio;
    eng::NullAudioDevice* device;
    eng::AudioSource* source;
    Playing(const std::filesystem::path& folder, bool keep) {
        audio = &scene.addSystem<eng::AudioSystem>(scene, nullptr, folder);
        device = audio->nullDevice();
        device->keepOutput(keep);
        source = &scene.createObject("s").addComponent<eng::AudioSource>();
    }
    void play(const std::string& clip, int frames) {
        source->clip = clip;
        source->play();
        for (int f = 0; f < frames; ++f) scene.frame(1.0f / 60);
    }
};

TEST(WaitingSamples, UnheardClipsStayUnconvertedAndEndOnTimeAndConvertOnceHeard) {
    TempDir dir;
    // 0.2 s at 22050 Hz: 8,820 frames at the mix rate.
    writeFile(dir.path / "t.wav", wav(tone(4410), {.rate = 22050}));
    eng::AudioClip eager;
    std::string error;
    ASSERT_TRUE(eng::loadWav(dir.path / "t.wav", eager, error)) << error;

    Playing lazy(dir.path, false), made(dir.path, false);
    made.audio->clips().add("eager", eager);
    lazy.play("t", 0);
    made.play("eager", 0);
    for (int f = 0; f < 20; ++f) {
        if (f == 5) {
            EXPECT_FALSE(lazy.audio->clips().get("t")->waiting->converted());
            lazy.device->keepOutput(true);  // heard from now on, in the middle of the clip
            made.device->keepOutput(true);
        }
        lazy.scene.frame(1.0f / 60);
        made.scene.frame(1.0f / 60);
        ASSERT_EQ(lazy.source->isPlaying(), made.source->isPlaying()) << "frame " << f;
    }
    EXPECT_FALSE(lazy.source->isPlaying());
    EXPECT_TRUE(lazy.audio->clips().get("t")->waiting->converted());
    ASSERT_FALSE(made.device->output().empty());
    EXPECT_EQ(lazy.device->output(), made.device->output());

    // Never heard at all: never converted, and still over when the eager clip is.
    Playing quiet(dir.path, false);
    quiet.play("t", 20);
    EXPECT_FALSE(quiet.source->isPlaying());
    EXPECT_FALSE(quiet.audio->clips().get("t")->waiting->converted());
}

TEST(WaitingSamples, HeardClipsMixTheSameOutputAsEagerOnes) {
    TempDir dir;
    writeFile(dir.path / "t.wav", wav(tone(2 * 4410), {.rate = 22050, .channels = 2}));
    eng::AudioClip eager;
    std::string error;
    ASSERT_TRUE(eng::loadWav(dir.path / "t.wav", eager, error)) << error;

    Playing lazy(dir.path, true), made(dir.path, true);
    made.audio->clips().add("eager", eager);
    lazy.play("t", 15);
    made.play("eager", 15);
    EXPECT_TRUE(lazy.audio->clips().get("t")->waiting->converted());
    ASSERT_FALSE(made.device->output().empty());
    EXPECT_EQ(lazy.device->output(), made.device->output());
}

}  // namespace
