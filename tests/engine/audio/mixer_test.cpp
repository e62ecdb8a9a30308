// The mixer's output buffer: volume, pitch, loop, mute, channels and summing.
#include <gtest/gtest.h>

#include "engine/audio/mixer.h"

namespace {

// Drives a mixer directly, block by block, and compares its interleaved stereo output with values
// worked out by hand. Constant clips show gain and length, since their samples are nonzero up to
// the end, while ramp clips show which position was read. A voice is added once and then given a
// clip with its parameters; each pull moves it on, so successive pulls in a test continue from
// where the last one stopped.
std::shared_ptr<const eng::AudioClip> constant(size_t frames, float value) {
    eng::AudioClip c;
    c.samples.assign(frames, value);
    return std::make_shared<const eng::AudioClip>(std::move(c));
}

// Frame i holds i / 1000: the output tells which clip position was played.
std::shared_ptr<const eng::AudioClip> ramp(size_t frames) {
    eng::AudioClip c;
    for (size_t i = 0; i < frames; ++i) c.samples.push_back(static_cast<float>(i) / 1000.0f);
    return std::make_shared<const eng::AudioClip>(std::move(c));
}

// Left channel of `frames` freshly mixed frames.
std::vector<float> pull(eng::Mixer& m, int frames) {
    // Filled with a value no mix can produce, so a sample the mixer failed to overwrite would
    // stand out.
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    m.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
}

// Frames that are exactly zero do not count, so lengths are measured with constant clips. A ramp's
// first frame is zero.
size_t audibleFrames(const std::vector<float>& left) {
    return static_cast<size_t>(
        std::count_if(left.begin(), left.end(), [](float s) { return s != 0; }));
}

TEST(Mixer, VolumeScalesTheOutputWithinZeroToOne) {
    const struct {
        float volume, expected;
    } cases[] = {{1, 0.5f}, {0.5f, 0.25f}, {0.1f, 0.05f}, {0, 0}, {1.5f, 0.5f}, {-1, 0}};
    for (auto c : cases) {
        eng::Mixer m;
        const int v = m.addVoice();
        // Volume is clamped before it scales: 1.5 acts as 1 and gives 0.5, and -1 acts as 0.
        m.play(v, constant(64, 0.5f), {.volume = c.volume});
        for (float s : pull(m, 32)) ASSERT_FLOAT_EQ(s, c.expected) << "volume " << c.volume;
    }
}

TEST(Mixer, PitchChangesHowLongAClipLasts) {
    const struct {
        float pitch;
        size_t frames;
    } cases[] = {{1, 1000}, {2, 500}, {0.5f, 2000}, {4, 250}};
    for (auto c : cases) {
        eng::Mixer m;
        const int v = m.addVoice();
        m.play(v, constant(1000, 0.5f), {.pitch = c.pitch});
        // Pulled in blocks of an awkward size so that the end falls inside a block.
        std::vector<float> all;
        // 20 blocks make 6660 frames, more than the longest case of 2000. At pitch 1 the clip ends
        // one frame into the fourth block, after 999.
        for (int b = 0; b < 20; ++b)
            for (float s : pull(m, 333)) all.push_back(s);
        EXPECT_EQ(audibleFrames(all), c.frames) << "pitch " << c.pitch;
        EXPECT_FALSE(m.playing(v)) << "pitch " << c.pitch;
    }
}

TEST(Mixer, PitchResamplesWithLinearInterpolation) {
    eng::Mixer m;
    const int v = m.addVoice();
    m.play(v, ramp(100), {.pitch = 0.5f});
    const auto half = pull(m, 6);
    // Output frame i reads clip position i / 2, which holds i / 2000.
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(half[i], i * 0.0005f) << i;

    m.play(v, ramp(100), {.pitch = 1.5f});
    const auto fast = pull(m, 3);
    EXPECT_FLOAT_EQ(fast[1], 0.0015f);  // halfway between frames 1 and 2
    EXPECT_FLOAT_EQ(fast[2], 0.003f);
}

TEST(Mixer, ClipEndingExactlyAtABlockEndStopsThen) {
    eng::Mixer m;
    const int v = m.addVoice();
    m.play(v, constant(256, 0.5f), {});
    // No further block is mixed before the check, so the end must be noticed in the block that
    // reaches it.
    pull(m, 256);
    EXPECT_FALSE(m.playing(v));
}

TEST(Mixer, LoopWrapsToTheStartUntilStopped) {
    eng::Mixer m;
    const int v = m.addVoice();
    m.play(v, ramp(100), {.loop = true});
    const auto out = pull(m, 250);
    // 250 frames cross the end twice, at 100 and at 200, within a single block.
    for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[i], (i % 100) / 1000.0f) << i;
    EXPECT_TRUE(m.playing(v));

    // At a pitch that steps over the end, the wrap keeps the fraction.
    m.play(v, ramp(100), {.pitch = 3, .loop = true});
    const auto fast = pull(m, 40);
    EXPECT_FLOAT_EQ(fast[34], 0.002f);  // 34 × 3 = 102 → frame 2
    EXPECT_TRUE(m.playing(v));

    m.stop(v);
    EXPECT_FALSE(m.playing(v));
    EXPECT_EQ(audibleFrames(pull(m, 50)), 0u);
}

TEST(Mixer, MutedVoiceKeepsAdvancingSilently) {
    eng::Mixer m;
    const int v = m.addVoice();
    m.play(v, ramp(100), {.mute = true});
    EXPECT_EQ(audibleFrames(pull(m, 40)), 0u);
    EXPECT_TRUE(m.playing(v));
    // New parameters replace the old set, mute included, and leave the position alone. After 40
    // silent frames the next one is frame 40.
    m.setParams(v, {});
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.040f) << "resumes where it would have been";

    // Muted to the end: it ends when it would have ended.
    m.setParams(v, {.mute = true});
    // 40 muted frames, 1 heard and these 59 make up the clip's 100.
    pull(m, 59);
    EXPECT_FALSE(m.playing(v));
}

TEST(Mixer, VoicesSumAndTheSumIsClipped) {
    eng::Mixer m;
    const int a = m.addVoice(), b = m.addVoice();
    m.play(a, constant(10, 0.25f), {});
    m.play(b, constant(5, 0.5f), {});
    // The second voice ends after 5 frames, so frame 7 holds the first voice alone.
    const auto out = pull(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[7], 0.25f);
    m.play(a, constant(10, 0.75f), {});
    m.play(b, constant(10, 0.75f), {});
    // The plain sum would be 1.5.
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 1.0f);
}

TEST(Mixer, MonoGoesToBothSidesStereoKeepsThem) {
    eng::AudioClip st;
    st.channels = 2;
    // Two frames, left and right interleaved.
    st.samples = {0.25f, -0.5f, 0.25f, -0.5f};
    eng::Mixer m;
    const int a = m.addVoice();
    m.play(a, std::make_shared<const eng::AudioClip>(st), {});
    float out[4];
    m.mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
    m.play(a, constant(4, 0.3f), {});
    m.mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
}

TEST(Mixer, PlayRestartsAndBadInputStaysSilent) {
    eng::Mixer m;
    const int v = m.addVoice();
    m.play(v, ramp(100), {});
    pull(m, 30);
    m.play(v, ramp(100), {});
    // The voice had reached frame 30. Starting over gives frame 0 and then frame 1.
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.0f);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.001f);

    m.play(v, nullptr, {});  // a clip that could not be loaded
    EXPECT_FALSE(m.playing(v));
    m.play(v, constant(0, 0), {.loop = true});  // an empty clip never spins
    EXPECT_FALSE(m.playing(v));
    // NaN fails every ordered comparison, so it passes through a clamp written only with less-than
    // and greater-than tests. The voice must come out silent.
    m.play(v, constant(10, 0.5f), {.pitch = std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(audibleFrames(pull(m, 10)), 0u);
    m.play(v, constant(10, 0.5f), {.pitch = 1e9f, .loop = true});
    // The clip is constant, so every frame is audible wherever the wrapped position lands. The
    // test does not depend on the value of the cap.
    EXPECT_EQ(audibleFrames(pull(m, 10)), 10u) << "pitch is capped, the loop still wraps";

    m.removeVoice(v);
    EXPECT_FALSE(m.playing(v));
    m.play(v, constant(10, 0.5f), {});  // a removed voice ignores requests
    EXPECT_EQ(audibleFrames(pull(m, 10)), 0u);
    // Since ids are reused, an owner must forget its id on removal, or it would steer the next
    // owner's voice. The new voice starts without a clip.
    EXPECT_EQ(m.addVoice(), v) << "ids are reused";
    EXPECT_FALSE(m.playing(v));
}

}  // namespace
