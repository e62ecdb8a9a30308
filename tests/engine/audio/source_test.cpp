// Audio sources in a scene, played through the audio system on the null device.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/scene/templates.h"
#include "wav_fixture.h"

namespace {

using namespace audiotest;

// Steps a scene in frames of 1/60 s and checks what its audio sources do to the null device, which
// pulls 735 stereo frames of audio for each scene frame. Clips are written as WAV files, loaded by
// name through the audio system and measured by counting scene frames until a source stops. What
// was heard is read from the kept output, and what was asked for from the play records. A few
// tests use a device or a scene without the system.
constexpr float kFrame = 1.0f / 60.0f;

// Every test gets its own folder, scene and audio system, so log lines, records and cached clips
// never carry over from one test to the next.
class AudioSourceTest : public ::testing::Test {
  protected:
    // The tone lasts 11025 / 22050 = 0.5 s, which is 30 scene frames, and its samples decode to
    // 8192 / 32768 = 0.25. The expected numbers in the tests below follow from these two.
    void SetUp() override {
        // Half a second of a steady tone, and a looping bed: 22050 Hz mono like the
        // generated sounds.
        writeFile(dir.path / "beep.wav", wav(std::vector<int16_t>(11025, 8192), {.rate = 22050}));
        writeFile(dir.path / "ui" / "click.wav", wav(std::vector<int16_t>(441, 16384)));
        audio = &scene.addSystem<eng::AudioSystem>(scene, std::make_unique<eng::NullAudioDevice>(),
                                                   dir.path);
        null = audio->nullDevice();
        // Without this there would be no samples for lastFrameLeft() to read.
        null->keepOutput(true);
    }
    // The scene owns the source. Nothing plays until the test calls play().
    eng::AudioSource& source(const std::string& clip, const std::string& name = "s") {
        auto& s = scene.createObject(name).addComponent<eng::AudioSource>();
        s.clip = clip;
        return s;
    }
    // Frames (of 1/60 s) until the source stops, at most `limit`.
    int framesUntilSilent(eng::AudioSource& s, int limit = 600) {
        // A source already stopped gives 0. A result equal to the limit means that it may still be
        // playing.
        int n = 0;
        while (s.isPlaying() && n < limit) scene.frame(kFrame), ++n;
        return n;
    }
    // Left samples mixed during the last frame.
    std::vector<float> lastFrameLeft() {
        const auto& out = null->output();
        std::vector<float> left;
        // One scene frame is 735 stereo pairs, so 1470 floats from the end. At least one frame
        // must have run, because the subtraction is unsigned.
        for (size_t i = out.size() - 2 * 735; i < out.size(); i += 2) left.push_back(out[i]);
        return left;
    }

    // Declared before the scene so that it is destroyed after it, and the folder outlives the
    // system that loads from it.
    TempDir dir;
    eng::Scene scene;
    // This and the device pointer below refer to objects owned through the scene and are set in
    // SetUp().
    eng::AudioSystem* audio = nullptr;
    eng::NullAudioDevice* null = nullptr;
};

TEST_F(AudioSourceTest, PlayedClipLastsItsLengthAndHalfAsLongAtPitchTwo) {
    auto& s = source("beep");
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(framesUntilSilent(s), 30);  // 0.5 s

    s.pitch = 2;
    s.play();
    // Twice the pitch uses up the clip in half the frames. Half the pitch, below, takes 60.
    EXPECT_EQ(framesUntilSilent(s), 15);

    s.pitch = 0.5f;
    s.play();
    EXPECT_EQ(framesUntilSilent(s), 60);
}

TEST_F(AudioSourceTest, NullDeviceRecordsWhatPlayed) {
    auto& a = source("beep", "a");
    auto& b = source("ui/click", "b");
    // Runs a frame before the first play, so that the recorded frame and sample numbers are not
    // simply zero.
    scene.frame(kFrame);
    a.volume = 0.7f, a.pitch = 1.05f;
    a.play();
    scene.frame(kFrame);
    scene.frame(kFrame);
    b.loop = true;
    b.play();
    // The first play is only two frames old here, so this interrupts it and still adds a third
    // record.
    a.play();  // a restart is a new play
    const auto& r = null->records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].clip, "beep");
    EXPECT_EQ(r[0].frame, 1u);
    // A play is stamped with the audio pulled before it: 735 samples after one frame, 2205 after
    // three.
    EXPECT_EQ(r[0].sample, 735u);
    EXPECT_FLOAT_EQ(r[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(r[0].pitch, 1.05f);
    EXPECT_FALSE(r[0].loop);
    EXPECT_EQ(r[1].clip, "ui/click");
    EXPECT_EQ(r[1].frame, 3u);
    EXPECT_EQ(r[1].sample, 3u * 735);
    EXPECT_TRUE(r[1].loop);
    EXPECT_FLOAT_EQ(r[1].volume, 1.0f);
    EXPECT_EQ(r[2].clip, "beep");
    EXPECT_TRUE(r[2].loaded);
    EXPECT_EQ(null->playCount(), 3u);
    scene.frame(kFrame);
    EXPECT_EQ(null->framesPulled(), 4u * 735) << "one frame's share of audio per frame";
}

TEST(NullAudioDevice, ThePlayLogStopsSmallAndCountsTheRest) {
    // A headless run plays for hours: its log keeps the first plays, in a few hundred
    // kilobytes at most, and counts every one; clearing starts it again.
    using eng::NullAudioDevice;
    // The bound is 524288 bytes and counts the records themselves, not text their strings may hold
    // elsewhere.
    EXPECT_LE(NullAudioDevice::kMaxRecords * sizeof(eng::PlayRecord), size_t{512} << 10);
    NullAudioDevice d;
    for (size_t i = 0; i < NullAudioDevice::kMaxRecords + 5; ++i)
        d.played({.clip = "c" + std::to_string(i)});
    ASSERT_EQ(d.records().size(), NullAudioDevice::kMaxRecords);
    // Each clip is named after its index, so the last name shows that the earliest plays were
    // kept. The five beyond the limit appear only in the count.
    EXPECT_EQ(d.records().back().clip, "c" + std::to_string(NullAudioDevice::kMaxRecords - 1));
    EXPECT_EQ(d.playCount(), NullAudioDevice::kMaxRecords + 5);
    d.clearRecords();
    d.played({.clip = "again"});
    ASSERT_EQ(d.records().size(), 1u);
    EXPECT_EQ(d.records()[0].clip, "again");
}

TEST_F(AudioSourceTest, OutputFollowsVolumeAndMuteChangedWhilePlaying) {
    auto& s = source("beep");
    s.loop = true;
    s.play();
    scene.frame(kFrame);
    // Every sample of the frame is checked, not just the first, so a change has to hold for the
    // whole block.
    for (float v : lastFrameLeft()) ASSERT_FLOAT_EQ(v, 0.25f);

    s.volume = 0.5f;
    scene.frame(kFrame);
    for (float v : lastFrameLeft()) ASSERT_FLOAT_EQ(v, 0.125f);

    s.mute = true;
    // 40 frames are more than the clip's 30, so the loop also wraps while muted.
    for (int i = 0; i < 40; ++i) scene.frame(kFrame);
    for (float v : lastFrameLeft()) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(s.isPlaying()) << "muted, not stopped";

    s.mute = false;
    scene.frame(kFrame);
    for (float v : lastFrameLeft()) ASSERT_FLOAT_EQ(v, 0.125f);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    auto& s = source("beep");
    s.loop = true;
    s.play();
    // 120 frames are four times the clip's length, and the source is still playing when the limit
    // is reached.
    EXPECT_EQ(framesUntilSilent(s, 120), 120);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    scene.frame(kFrame);
    for (float v : lastFrameLeft()) ASSERT_EQ(v, 0.0f);
    s.stop();  // stopping a stopped source does nothing
    // Neither the loop's wraps nor the stops count as plays.
    EXPECT_EQ(null->records().size(), 1u);
}

TEST_F(AudioSourceTest, InactiveObjectsAndDisabledSourcesStopAndRefuseToPlay) {
    auto& s = source("beep");
    s.loop = true;
    s.play();
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    // The play is refused outright and not kept for later, as the check after reactivation shows.
    s.play();
    EXPECT_FALSE(s.isPlaying());
    s.object().setActive(true);
    EXPECT_FALSE(s.isPlaying()) << "does not resume by itself";

    s.play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_FALSE(s.isPlaying());

    // Deactivating a parent reaches the child's source.
    auto& parent = scene.createObject("parent");
    // The child itself stays active and enabled. Only its parent is switched off.
    auto& child = scene.createObject("child", &parent).addComponent<eng::AudioSource>();
    child.clip = "beep";
    child.play();
    parent.setActive(false);
    EXPECT_FALSE(child.isPlaying());
    // Asks the system and not the sources, so a voice left running behind a stopped source would
    // be noticed.
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceFreesItsVoice) {
    auto& a = source("beep", "a");
    a.loop = true;
    a.play();
    scene.destroy(a.object());
    scene.frame(kFrame);
    EXPECT_EQ(audio->playingCount(), 0);
    // The freed voice serves the next source from a clean start.
    auto& b = source("beep", "b");
    EXPECT_FALSE(b.isPlaying());
    b.play();
    EXPECT_TRUE(b.isPlaying());
    // The first source was looping. Stopping after 30 frames shows that neither its loop setting
    // nor its position was passed on.
    EXPECT_EQ(framesUntilSilent(b), 30);
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndPlaysAsSilence) {
    eng::log::LogCapture capture;
    auto& s = source("nothere");
    auto& t = source("nothere", "t");
    // Two sources asking five times each make ten plays and ten records, but one log line, because
    // the failure is remembered by clip name and not by source.
    for (int i = 0; i < 5; ++i) {
        s.play();
        t.play();
        EXPECT_FALSE(s.isPlaying());
        scene.frame(kFrame);
    }
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.containsError("\"nothere\""));
    for (float v : lastFrameLeft()) ASSERT_EQ(v, 0.0f);
    ASSERT_EQ(null->records().size(), 10u);
    EXPECT_FALSE(null->records()[0].loaded);

    // A missing clip in place of a playing one silences it; an empty name plays nothing.
    auto& u = source("beep", "u");
    u.play();
    u.clip = "nothere";
    u.play();
    EXPECT_FALSE(u.isPlaying());
    u.clip = "";
    u.play();
    // Ten from the loop, plus "beep" and "nothere" from this source. The empty name leaves no
    // record.
    EXPECT_EQ(null->records().size(), 12u);
    // "nothere" had already been reported in the loop above, so asking again through another
    // source adds no line.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(AudioSourceTest, SoundIgnoresTheTimeScale) {
    auto& s = source("beep");
    scene.setTimeScale(0);
    s.play();
    // At scale 0 scaled time stands still, yet the clip takes its usual 30 frames, because audio
    // follows the unscaled frame time.
    EXPECT_EQ(framesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, TemplatesSetTheFieldsAndPlayOnAwakePlaysOnEnable) {
    eng::TypeRegistry types;
    // The library creates components from their "type" text, so the type has to be registered
    // before the template is loaded.
    types.add<eng::AudioSource>();
    eng::TemplateLibrary lib(types);
    const eng::Object& t = lib.loadText("fx", R"({"name": "Fx", "components": [
        {"type": "AudioSource", "clip": "beep", "loop": true, "volume": 0.4, "pitch": 2,
         "mute": false, "playOnAwake": true}]})",
                                        "fx.json");
    auto& copy = scene.instantiate(t, {0, 0, 0}, {0, 0, 0});
    auto* s = copy.getComponent<eng::AudioSource>();
    ASSERT_TRUE(s);
    // No frame has run since the copy was made, so the play comes from instantiating it.
    EXPECT_TRUE(s->isPlaying());
    // A single record also shows that loading the template did not play anything.
    ASSERT_EQ(null->records().size(), 1u);
    EXPECT_FLOAT_EQ(null->records()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(null->records()[0].pitch, 2.0f);
    EXPECT_TRUE(null->records()[0].loop);
    // Enabled again: plays again. The template itself never plays.
    copy.setActive(false);
    copy.setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(null->records().size(), 2u);

    // Off by default.
    auto& plain = source("beep", "plain");
    EXPECT_FALSE(plain.playOnAwake);
    // Switching off and on takes the same path that restarted the copy above. With playOnAwake off
    // it must stay silent.
    plain.object().setActive(false);
    plain.object().setActive(true);
    EXPECT_FALSE(plain.isPlaying());
}

TEST(AudioSourceWithoutSystem, PlayDoesNothing) {
    eng::Scene scene;
    auto& s = scene.createObject("s").addComponent<eng::AudioSource>();
    s.clip = "beep";
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // A source that never got a voice must also let the scene step normally.
    scene.frame(kFrame);
}

}  // namespace
