#pragma once
/// The scene-wide sound manager. Every component plays and stops sounds by name through
/// `Audio::instance`; nothing else touches audio sources.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection.h"

struct Setting;

/// One named sound of the manager. `source` is made by the manager when it starts.
struct Sound {
    std::string name;
    std::string clip;  // a clip name in the sound folder
    float volume = 0.7f;
    float pitch = 1.0f;
    float randomVolum = 0.1f;  // total width of the volume spread, as a fraction of `volume`
    float randomPitch = 0.1f;  // total width of the pitch spread, as a fraction of `pitch`
    bool loop = false;
    eng::Ref<eng::AudioSource> source;

    /// Keeps `_source` and gives it this entry's clip.
    void SetSource(eng::AudioSource* _source);
    /// Restarts the sound from the beginning at a freshly spread volume and pitch
    /// (volume drawn first, then pitch).
    void Play();
    void Stop();
    void Mute(bool setMute);

    static void describe(eng::StructInfo<Sound>& s);
};

class Audio : public eng::Component {
    ENG_COMPONENT(Audio)
  public:
    /// The live manager; empty when none is in the scene.
    static eng::Ref<Audio> instance;

    std::vector<Sound> sounds;
    Setting* setting = nullptr;  // kept for the settings screen; the manager never reads it

    /// The first entry named `_name` plays; an unknown name does nothing.
    void PlaySound(std::string_view _name);
    /// The first entry named `_name` stops; an unknown name does nothing.
    void StopSound(std::string_view _name);
    /// Mutes every entry, music and effects alike, until `TurnOnMusic`.
    void TurnOffMusic();
    void TurnOnMusic();

    /// The first entry named `_name`, or nullptr.
    Sound* find(std::string_view _name);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void describe(eng::TypeInfo<Audio>& t);
};
