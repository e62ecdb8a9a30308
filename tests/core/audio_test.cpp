// The sound manager on the null audio device: sources made at start, first-match names,
// the random spread of volume and pitch, mute, duplicates and the effect sounds.
#include <gtest/gtest.h>

#include "core/audio.h"
#include "core/audio_effects.h"
#include "core/core_types.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/templates.h"

namespace {

// Exercises the Audio component in a real scene whose AudioSystem plays into a null device, and
// judges it by the device's play records and the state of the sources. SetUp installs the system
// and its clips, manager adds an Audio object with a given sound list, and plays reads the
// records. The manager wakes as soon as it is activated, but its sources come with the next
// scene.frame, so tests run a frame before they touch a source. Audio::instance is shared beyond a
// single scene object, and several tests watch who holds it.
constexpr float kFrame = 1.0f / 60.0f;

// Both spreads are 0 unless a test asks for them, so plays use exact values; volume, pitch and
// loop keep the defaults of Sound.
Sound sound(std::string name, std::string clip, float randomVolum = 0, float randomPitch = 0) {
    Sound s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.randomVolum = randomVolum;
    s.randomPitch = randomPitch;
    return s;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random draws, and so the spread test, repeat from run to run.
        eng::random().setSeed(7);
        system = &scene.addSystem<eng::AudioSystem>(scene, std::make_unique<eng::NullAudioDevice>(),
                                                    std::filesystem::temp_directory_path());
        // One second of a quiet tone, so that a played sound is still playing a frame later.
        eng::AudioClip tone;
        tone.samples.assign(eng::kMixRate, 0.1f);
        // Each clip has the same samples, so tests tell them apart by name alone.
        for (const char* n : {"music", "hit", "hit_alt", "fire"}) {
            tone.name = n;
            system->clips().add(n, tone);
        }
    }
    // Activation is what wakes the component, so Audio::instance and the error about a second
    // manager can be checked right after this call, without a frame.
    Audio& manager(std::vector<Sound> sounds, const std::string& name = "AudioManager") {
        // Filled before awake, as a template copy would be.
        auto& o = scene.createObject(name);
        o.setActive(false);
        auto& a = o.addComponent<Audio>();
        a.sounds = std::move(sounds);
        o.setActive(true);
        return a;
    }
    // Refers to the live list, so its size grows with later plays and clearRecords empties it.
    const std::vector<eng::PlayRecord>& plays() { return system->nullDevice()->records(); }

    eng::Scene scene;
    // Set by SetUp and not owned here; the system was added to the scene.
    eng::AudioSystem* system = nullptr;
};

TEST_F(AudioTest, StartMakesOneNamedSourcePerEntryAndPlaysOriAsMusic) {
    // The theme stands second, which shows that it is found by its name and not by its position.
    Audio& a = manager({sound("punch", "hit"), sound("ori", "music")});
    scene.frame(kFrame);
    ASSERT_EQ(a.object().children().size(), 2u);
    EXPECT_EQ(a.object().children()[0]->name(), "Sound_0_punch");
    EXPECT_EQ(a.object().children()[1]->name(), "Sound_1_ori");
    // Only the theme follows the music volume; every other sound is an effect.
    EXPECT_FALSE(a.sounds[0].source->music);
    EXPECT_TRUE(a.sounds[1].source->music);
    // Nobody called PlaySound, so this one play is the theme started by the manager itself.
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "music");
    EXPECT_EQ(Audio::instance.get(), &a);
}

TEST_F(AudioTest, FirstEntryOfADuplicatedNameWinsAndUnknownNamesDoNothing) {
    Audio& a = manager({sound("punch", "hit"), sound("punch", "hit_alt")});
    scene.frame(kFrame);
    // Capturing begins after the start, so the check for an empty log covers just the calls below.
    eng::log::LogCapture log;
    a.PlaySound("punch");
    a.PlaySound("Punch");  // names are case-sensitive
    a.PlaySound("nothing");
    a.StopSound("nothing");
    a.StopSound("punch");
    a.StopSound("punch");  // stopping a silent sound is harmless
    // Three calls to PlaySound, but only the exact name is played, and through its first entry.
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "hit");
    EXPECT_FALSE(a.sounds[0].source->isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioTest, PlayRestartsAndStopEndsTheSound) {
    Audio& a = manager({sound("fire", "fire")});
    scene.frame(kFrame);
    a.PlaySound("fire");
    scene.frame(kFrame);
    EXPECT_TRUE(a.sounds[0].source->isPlaying());
    a.PlaySound("fire");
    // The first play still has most of its second left; the second call is recorded at once, with
    // no frame needed.
    EXPECT_EQ(plays().size(), 2u);
    a.StopSound("fire");
    EXPECT_FALSE(a.sounds[0].source->isPlaying());
}

// The spread is the full width relative to the base value, half to each side: volume 1.0 with
// spread 0.4 gives 0.8 to 1.2.
TEST_F(AudioTest, VolumeAndPitchSpreadAroundTheirBaseValues) {
    struct Case {
        float volume, pitch, randomVolum, randomPitch;
        bool loop;
    };
    const Case cases[] = {
        {0.7f, 1.0f, 0.1f, 0.1f, false},  // defaults: 0.665–0.735 and 0.95–1.05
        {0.5f, 2.0f, 0.0f, 0.0f, true},   // no spread: exact values
        {1.0f, 0.5f, 0.4f, 0.0f, false},  // only the volume spreads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.randomVolum);
        Sound s = sound("s", "hit", c.randomVolum, c.randomPitch);
        s.volume = c.volume, s.pitch = c.pitch, s.loop = c.loop;
        Audio& a = manager({s});
        scene.frame(kFrame);
        // Drops the plays of earlier cases.
        system->nullDevice()->clearRecords();
        // Starting values lie outside what the cases can reach, so the first play replaces all
        // four.
        float minV = 10, maxV = 0, minP = 10, maxP = 0;
        for (int i = 0; i < 200; ++i) {
            a.PlaySound("s");
            // Each play writes its drawn values into the same source, so they must be read before
            // the next one.
            const eng::AudioSource& src = *a.sounds[0].source;
            EXPECT_EQ(src.loop, c.loop);
            minV = std::min(minV, src.volume), maxV = std::max(maxV, src.volume);
            minP = std::min(minP, src.pitch), maxP = std::max(maxP, src.pitch);
        }
        // The 1e-6 allows for float rounding. With a spread of 0 both bounds fall on the base
        // value, which demands an exact result.
        EXPECT_GE(minV, c.volume * (1 - c.randomVolum / 2) - 1e-6f);
        EXPECT_LE(maxV, c.volume * (1 + c.randomVolum / 2) + 1e-6f);
        EXPECT_GE(minP, c.pitch * (1 - c.randomPitch / 2) - 1e-6f);
        EXPECT_LE(maxP, c.pitch * (1 + c.randomPitch / 2) + 1e-6f);
        // A spread is really drawn: a fifth of its width is covered by 200 plays.
        EXPECT_GE(maxV - minV, c.volume * c.randomVolum * 0.8f);
        // The draws must cover at least 80 percent of the width: for pitch 1.0 and spread 0.1 that
        // is 0.08. Without a spread the bound is 0.
        EXPECT_GE(maxP - minP, c.pitch * c.randomPitch * 0.8f);
        scene.destroy(a.object());
        // The frame completes the removal and clears Audio::instance; otherwise the manager of the
        // next case would count as a second one and stay silent.
        scene.frame(kFrame);
    }
}

TEST_F(AudioTest, MuteHoldsForLaterPlaysUntilTurnedOn) {
    Audio& a = manager({sound("ori", "music"), sound("punch", "hit")});
    scene.frame(kFrame);
    // Mutes all entries despite the name, the effect "punch" as well as the theme.
    a.TurnOffMusic();
    // Playing sets the source up again and must not lift the mute while doing so.
    a.PlaySound("punch");
    EXPECT_TRUE(a.sounds[0].source->mute);
    EXPECT_TRUE(a.sounds[1].source->mute);
    a.TurnOnMusic();
    EXPECT_FALSE(a.sounds[0].source->mute);
    EXPECT_FALSE(a.sounds[1].source->mute);
}

TEST_F(AudioTest, SecondManagerLogsAndStaysSilentWhileTheFirstServes) {
    Audio& first = manager({sound("ori", "music")}, "first");
    // Must exist before the second manager is made, because the error is logged while that one
    // wakes.
    eng::log::LogCapture log;
    Audio& second = manager({sound("ori", "fire")}, "second");
    EXPECT_TRUE(log.containsError("More than one AudioManager in the scene"));
    scene.frame(kFrame);
    EXPECT_EQ(Audio::instance.get(), &first);
    // Both managers have an "ori", but with different clips, so the record shows which of them
    // played.
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "music");
    second.PlaySound("ori");
    // Even a direct call on the second manager adds no play.
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(AudioTest, InstanceIsClearedWhenTheManagerGoes) {
    Audio& a = manager({});
    scene.destroy(a.object());
    scene.frame(kFrame);
    EXPECT_FALSE(Audio::instance);
    // The place is free again, so a new manager takes it without an error about a second one.
    Audio& b = manager({});
    EXPECT_EQ(Audio::instance.get(), &b);
}

TEST_F(AudioTest, EffectSoundsPlayOnStartAndTheLoopingOneStopsWhenDisabled) {
    Audio& a = manager({sound("shot", "hit"), sound("saw", "fire")});
    // The manager gets its own frame first, so its sources exist before the effects ask for them.
    scene.frame(kFrame);
    system->nullDevice()->clearRecords();
    auto& shot = scene.createObject("shot").addComponent<activelAudioEffect>();
    // Setting the name after the component was added is early enough, since the effect plays only
    // in the next frame.
    shot.nameAudio = "shot";
    auto& saw = scene.createObject("saw").addComponent<ActivelAudioEffect2>();
    saw.nameAudio = "saw";
    auto& quiet = scene.createObject("quiet").addComponent<ActivelAudioEffect2>();
    (void)quiet;  // empty name: nothing plays or stops
    scene.frame(kFrame);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip, "hit");
    EXPECT_EQ(plays()[1].clip, "fire");
    EXPECT_TRUE(a.sounds[1].source->isPlaying());
    shot.object().setActive(false);
    EXPECT_TRUE(a.sounds[0].source->isPlaying());  // the one-shot plays on
    // Disabling the second kind of effect stops its sound at once, without a frame.
    saw.object().setActive(false);
    EXPECT_FALSE(a.sounds[1].source->isPlaying());
}

TEST_F(AudioTest, EffectSoundWithoutManagerLogsAndGoesOn) {
    eng::log::LogCapture log;
    auto& fx = scene.createObject("fx").addComponent<ActivelAudioEffect2>();
    fx.nameAudio = "saw";
    scene.frame(kFrame);
    // Disabling looks for the manager too, so both the start and the stop have to get by without
    // one.
    fx.object().setActive(false);
    EXPECT_TRUE(log.containsError("No found Audio Manager"));
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioTest, ManagerAndEffectSoundsLoadFromATemplate) {
    eng::TypeRegistry types;
    // The template names its components by type, so the types are registered before the text is
    // loaded.
    registerCoreTypes(types);
    eng::TemplateLibrary library(types);
    library.loadText("audio", R"({"name": "AudioManager", "components": [
        {"type": "Audio", "sounds": [
            {"name": "ori", "clip": "music", "volume": 0.4, "pitch": 1.2, "randomVolum": 0,
             "randomPitch": 0, "loop": true}]}],
      "children": [{"name": "Fx", "components": [{"type": "activelAudioEffect", "nameAudio": "ori"},
                                                 {"type": "ActivelAudioEffect2", "nameAudio": ""}]}]})",
                     "audio.json");
    Audio& a = *scene.instantiate(*library.find("audio")).getComponent<Audio>();
    scene.frame(kFrame);
    // The manager and its child start in the same frame, and the effect already finds the sound.
    // The second effect has an empty name and adds no play.
    ASSERT_EQ(plays().size(), 2u);  // on start, then by the effect
    EXPECT_EQ(plays()[0].clip, "music");
    // Both spreads are 0 in the template, so the play carries the written volume and pitch
    // unchanged.
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(plays()[0].pitch, 1.2f);
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_EQ(Audio::instance.get(), &a);
}

}  // namespace
