// Choosing the back end, and the SDL device pulling the mixer from its own thread
// (through SDL's dummy driver, which needs no sound card).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"

namespace {

struct DriverEnv {
    explicit DriverEnv(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverEnv() { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioDevice, HeadlessIsTheNullDeviceWithoutTouchingSdl) {
    DriverEnv env("dummy");
    eng::log::LogCapture capture;
    auto d = eng::makeAudioDevice(true);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isNull());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(AudioDevice, NoUsableDeviceFallsBackToNullWithOneLine) {
    DriverEnv env("no-such-driver");
    eng::log::LogCapture capture;
    auto d = eng::makeAudioDevice(false);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isNull());
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("No audio device"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing left open";
}

TEST(AudioDevice, SdlDevicePlaysSourcesOnItsOwnThread) {
    DriverEnv env("dummy");
    eng::Scene scene;
    auto device = eng::makeAudioDevice(false);
    ASSERT_FALSE(device->isNull());
    auto& audio = scene.addSystem<eng::AudioSystem>(scene, std::move(device));
    eng::AudioClip clip;
    clip.samples.assign(eng::kMixRate / 20, 0.5f);  // 50 ms
    audio.clips().add("short", clip);
    auto& s = scene.createObject("s").addComponent<eng::AudioSource>();
    s.clip = "short";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Nothing on this thread mixes: only the device's callback can finish the clip.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (s.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s.isPlaying());

    // Settings change while the callback runs; a looping source keeps going.
    s.loop = true;
    s.play();
    for (int i = 0; i < 10; ++i) {
        s.volume = 0.1f * i;
        scene.frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
