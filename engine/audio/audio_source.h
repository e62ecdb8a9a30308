#pragma once
/// Sound in the scene: `AudioSource` components play clips by name through the scene's
/// `AudioSystem`, which owns the clip cache, the mixer and the back end.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/audio/mixer.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"

namespace eng {

/// Plays one clip at a time. The fields may be changed at any moment; the mixer picks
/// them up at the end of the frame (volume, pitch, loop, mute) or at the next `play()`
/// (clip). A source whose object goes inactive, or which is disabled or destroyed, stops.
class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
  public:
    std::string clip;  // a name in the sound folder, without ".wav"
    bool loop = false;
    float volume = 1;          // 0 to 1
    float pitch = 1;           // playback speed: 2 plays twice as fast (and an octave higher)
    bool mute = false;         // a muted source keeps playing, silently
    bool playOnAwake = false;  // plays whenever the source becomes enabled and active
    // Heard at the music volume, otherwise at the effects volume. Set by the code that makes
    // the source, not by templates (nor shown in scene dumps).
    bool music = false;

    /// Plays `clip` from the start, restarting it if it is playing. Does nothing while the
    /// source is inactive or disabled, or when the scene has no AudioSystem. A clip that
    /// cannot be loaded plays as silence (and is logged once by the cache).
    void play();
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeInfo<AudioSource>& t);

  private:
    friend class AudioSystem;
    int voice_ = -1;  // the mixer voice, made on the first play
};

/// The scene's sound service: add it once with
/// `scene.addSystem<AudioSystem>(scene, makeAudioDevice(headless))`. At the render step of
/// every frame it hands the sources' current settings to the mixer and lets the back end
/// advance (the null device mixes the frame's share of audio then). Sound runs on real
/// time: the time scale does not slow or pause it.
class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(Scene& scene, std::unique_ptr<AudioDevice> device = nullptr,
                         std::filesystem::path soundDirectory = defaultSoundDirectory());
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void render() override;

    ClipCache& clips() { return clips_; }
    AudioDevice& device() { return *device_; }
    /// The back end when it is the null device (headless), else nullptr.
    NullAudioDevice* nullDevice() {
        return device_->isNull() ? static_cast<NullAudioDevice*>(device_.get()) : nullptr;
    }
    /// Sources playing at this moment.
    int playingCount() const;

    /// The player's volume of music or of effects, 0 to 1 (1 at first), applied by the
    /// mixer on top of each source's own volume.
    void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const;
    /// Reads both volumes from the preference store (whole percents; 100 when absent).
    void loadVolumes(const Preferences& prefs);
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";
    /// The preference key of a group's volume.
    static const char* volumeKey(AudioGroup group);

    /// While paused (the application is away), nothing sounds and no sound moves on.
    void setPaused(bool paused);
    bool paused() const;

  private:
    friend class AudioSource;
    void play(AudioSource& source);
    void stop(AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    void release(AudioSource& source);
    static VoiceParams paramsOf(const AudioSource& source);

    struct Lock {
        explicit Lock(AudioDevice& d) : d_(d) { d_.lock(); }
        ~Lock() { d_.unlock(); }
        AudioDevice& d_;
    };

    Scene& scene_;
    ClipCache clips_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;  // after the mixer: closed before it goes
    struct Owner {
        Ref<AudioSource> source;
        bool bound = false;  // a voice was made for `source`
    };
    std::vector<Owner> owners_;  // by voice id
};

}  // namespace eng
