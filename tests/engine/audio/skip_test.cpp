// A mixer whose output nobody hears skips the summing: its voices must move on and stop
// exactly as they do when mixed, whatever the pitch, loop and block sizes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/mixer.h"

namespace {

std::shared_ptr<const eng::AudioClip> clip(size_t frames, int channels) {
    eng::AudioClip c;
    c.channels = channels;
    c.samples.assign(frames * channels, 0.25f);
    return std::make_shared<const eng::AudioClip>(std::move(c));
}

TEST(MixerSkip, VoicesMoveOnAsMixingMovesThem) {
    struct Voice {
        size_t frames;
        int channels;
        float pitch;
        bool loop;
        bool mute;
    } voices[] = {
        {1000, 1, 1, false, false},
        {1000, 2, 1.37f, true, false},
        {333, 1, 0.61f, false, true},
        {5000, 2, 2.9f, false, false},
        {77, 1, 1, true, false},
        {800, 1, 0, false, false},
        // At the clip's own rate the end falls exactly on the second block's end.
        {801, 1, 1, false, false},
        {801, 2, 1, true, false},
        // Steps longer than the clip, a slow crawl, a pitch on a coarse grid.
        {5, 1, 7.3f, true, false},
        {3, 2, 1.9f, false, false},
        {20000, 1, 0.013f, true, false},
        {901, 1, 3.0f, true, false},
        {1, 1, 0.5f, true, false},
    };
    eng::Mixer heard, unheard;
    std::vector<int> ids;
    for (const Voice& v : voices) {
        eng::VoiceParams p;
        p.pitch = v.pitch;
        p.loop = v.loop;
        p.mute = v.mute;
        const int a = heard.addVoice(), b = unheard.addVoice();
        ASSERT_EQ(a, b);
        heard.play(a, clip(v.frames, v.channels), p);
        unheard.play(b, clip(v.frames, v.channels), p);
        ids.push_back(a);
    }
    std::vector<float> out;
    int blocks = 0;
    for (int block : {1, 800, 801, 37, 4096, 800, 3, 735, 1, 2}) {
        if (++blocks == 7)  // a pitch changed mid-play leaves positions off the new grid
            for (int id : ids) {
                eng::VoiceParams p;
                p.pitch = 2.3f + 0.1f * static_cast<float>(id);
                p.loop = voices[id].loop;
                heard.setParams(id, p);
                unheard.setParams(id, p);
            }
        out.resize(2 * static_cast<size_t>(block));
        heard.mix(out.data(), block);
        unheard.skip(block);
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(heard.playing(ids[i]), unheard.playing(ids[i])) << i << " after " << block;
            EXPECT_EQ(heard.position(ids[i]), unheard.position(ids[i])) << i << " after " << block;
        }
    }
    EXPECT_EQ(heard.framesMixed(), unheard.framesMixed());
    EXPECT_FALSE(unheard.playing(ids[0])) << "a clip that ended stops unheard too";
    EXPECT_TRUE(unheard.playing(ids[1])) << "a looping clip goes on";
}

}  // namespace
