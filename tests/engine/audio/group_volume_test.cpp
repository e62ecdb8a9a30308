// The player's music and effects volumes as the mixer applies them, the pause of every
// sound while the application is away, and the volumes read from the preference store.
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Plays clips of one constant value, so an output sample is simply the sum over the voices of
// value, source volume and group volume multiplied together. The first tests drive a bare mixer
// and look at its first left sample. The later ones go through the audio system: one reads
// percentages from a preference file into group volumes, the other follows a source in a scene
// down to the output kept by the null device.
std::shared_ptr<const eng::AudioClip> constant(size_t frames, float value) {
    eng::AudioClip c;
    c.samples.assign(frames, value);
    return std::make_shared<const eng::AudioClip>(std::move(c));
}

// Each call also moves the playing voices on by 8 frames, which the pause test relies on.
float firstLeft(eng::Mixer& m) {
    std::vector<float> out(2 * 8);
    m.mix(out.data(), 8);
    return out[0];
}

TEST(GroupVolume, EachGroupSoundsAtItsVolumeTimesItsSources) {
    const struct {
        float music, effects, expected;  // music voice 0.4 at 0.5, effects voice 0.2 at 1
    } cases[] = {{1, 1, 0.4f}, {0.5f, 1, 0.3f}, {1, 0, 0.2f}, {0, 0.5f, 0.1f},
                 {0, 0, 0}, {2, -1, 0.2f}};
    for (auto c : cases) {
        eng::Mixer m;
        const int music = m.addVoice(), effect = m.addVoice();
        m.play(music, constant(64, 0.4f), {.volume = 0.5f, .group = eng::AudioGroup::Music});
        // Default parameters put a voice in the effects group at full volume.
        m.play(effect, constant(64, 0.2f), {});
        m.setGroupVolume(eng::AudioGroup::Music, c.music);
        m.setGroupVolume(eng::AudioGroup::Effects, c.effects);
        // For volumes 0.5 and 1 the sum is 0.4 × 0.5 × 0.5 + 0.2 × 1 = 0.3. The last case, 2 and
        // -1, is clamped to 1 and 0 and gives 0.2.
        EXPECT_FLOAT_EQ(firstLeft(m), c.expected) << c.music << " " << c.effects;
    }
}

TEST(GroupVolume, APausedMixerIsSilentAndHoldsEveryVoiceWhereItWas) {
    eng::Mixer m;
    const int v = m.addVoice();
    m.play(v, constant(100, 0.5f), {});
    // Moves the voice off its start, so that holding the position can be told from resetting it.
    firstLeft(m);
    const double at = m.position(v);
    const uint64_t mixed = m.framesMixed();
    m.setPaused(true);
    EXPECT_EQ(firstLeft(m), 0);
    // Skipping must respect the pause as mixing does, or the voice would run past its 100 frames
    // here.
    m.skip(1000);
    EXPECT_EQ(m.position(v), at);
    EXPECT_EQ(m.framesMixed(), mixed);
    EXPECT_TRUE(m.playing(v));
    m.setPaused(false);
    EXPECT_FLOAT_EQ(firstLeft(m), 0.5f);
    EXPECT_EQ(m.position(v), at + 8);
}

TEST(GroupVolume, TheSystemReadsTheVolumesFromThePreferenceStore) {
    fixtures::TempFolder dir;
    eng::Preferences prefs(dir / "prefs.json");
    eng::Scene scene;
    auto& audio = scene.addSystem<eng::AudioSystem>(scene);
    // Stands for a key that is absent, not for a stored value. The store is shared by all cases,
    // so such a key is deleted.
    constexpr int kNoKey = std::numeric_limits<int>::min();
    const struct {
        int music, effects;
        float expectMusic, expectEffects;
    } cases[] = {{kNoKey, kNoKey, 1, 1}, {40, 75, 0.4f, 0.75f}, {0, 100, 0, 1}, {250, -5, 1, 0}};
    for (auto c : cases) {
        for (auto [key, value] : {std::pair{eng::AudioSystem::kMusicVolumeKey, c.music},
                                  std::pair{eng::AudioSystem::kEffectsVolumeKey, c.effects}})
            value == kNoKey ? prefs.deleteKey(key) : prefs.setInt(key, value);
        audio.loadVolumes(prefs);
        // Stored values are whole percentages: 40 reads as 0.4, 250 is capped at 1 and -5 becomes
        // 0. An absent key means full volume.
        EXPECT_FLOAT_EQ(audio.groupVolume(eng::AudioGroup::Music), c.expectMusic) << c.music;
        EXPECT_FLOAT_EQ(audio.groupVolume(eng::AudioGroup::Effects), c.expectEffects) << c.effects;
    }
}

TEST(GroupVolume, AMusicSourceIsHeardAtTheMusicVolume) {
    eng::Scene scene;
    auto device = std::make_unique<eng::NullAudioDevice>();
    device->keepOutput(true);
    // Taken before the device is moved into the system, which owns it from then on.
    eng::NullAudioDevice* out = device.get();
    auto& audio = scene.addSystem<eng::AudioSystem>(scene, std::move(device));
    eng::AudioClip tone;
    tone.samples.assign(48000, 0.5f);
    audio.clips().add("tone", std::move(tone));
    auto& source = scene.createObject("Music").addComponent<eng::AudioSource>();
    source.clip = "tone";
    source.music = true;
    audio.setGroupVolume(eng::AudioGroup::Music, 0.5f);
    // With effects silenced, only a source routed to the music group can still be heard.
    audio.setGroupVolume(eng::AudioGroup::Effects, 0);
    scene.frame(1.0f / 60);
    source.play();
    scene.frame(1.0f / 60);
    ASSERT_FALSE(out->output().empty());
    // 0.5 from the clip times 0.5 for the group. The clip is far longer than one frame, so the
    // last sample is still inside it.
    EXPECT_FLOAT_EQ(out->output().back(), 0.25f);
}

}  // namespace
