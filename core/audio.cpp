#include "core/audio.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"

eng::Ref<Audio> Audio::instance;

void Sound::SetSource(eng::AudioSource* _source) {
    source = _source;
    if (_source) _source->clip = clip;
}

void Sound::Play() {
    eng::AudioSource* s = source.get();
    if (!s) return;  // entries added after the manager started have no source
    s->loop = loop;
    const float r = eng::random().range(-randomVolum / 2, randomVolum / 2);
    s->volume = volume * (1 + r);
    const float p = eng::random().range(-randomPitch / 2, randomPitch / 2);
    s->pitch = pitch * (1 + p);
    s->play();
}

void Sound::Stop() {
    if (eng::AudioSource* s = source.get()) s->stop();
}

void Sound::Mute(bool setMute) {
    if (eng::AudioSource* s = source.get()) s->mute = setMute;
}

void Sound::describe(eng::StructInfo<Sound>& s) {
    s.field("name", &Sound::name)
        .field("clip", &Sound::clip)
        .field("volume", &Sound::volume)
        .field("pitch", &Sound::pitch)
        .field("randomVolum", &Sound::randomVolum)
        .field("randomPitch", &Sound::randomPitch)
        .field("loop", &Sound::loop);
}

Sound* Audio::find(std::string_view _name) {
    for (Sound& s : sounds)
        if (s.name == _name) return &s;
    return nullptr;
}

void Audio::PlaySound(std::string_view _name) {
    if (Sound* s = find(_name)) s->Play();
}

void Audio::StopSound(std::string_view _name) {
    if (Sound* s = find(_name)) s->Stop();
}

void Audio::TurnOffMusic() {
    for (Sound& s : sounds) s.Mute(true);
}

void Audio::TurnOnMusic() {
    for (Sound& s : sounds) s.Mute(false);
}

void Audio::awake() {
    if (instance && instance.get() != this) {
        eng::log::error("More than one AudioManager in the scene");
        return;
    }
    instance = this;
}

namespace {
// The sound the manager plays as the game's theme as soon as it starts.
constexpr const char* kTheme = "ori";
}  // namespace

void Audio::start() {
    // A duplicate manager stays inert: it makes no sources, so it can never sound
    // alongside the one that serves.
    if (instance.get() != this) return;
    for (size_t i = 0; i < sounds.size(); ++i) {
        eng::Object& holder =
            scene().createObject("Sound_" + std::to_string(i) + "_" + sounds[i].name, &object());
        // The theme is the one sound heard at the music volume; every other at the effects'.
        auto& source = holder.addComponent<eng::AudioSource>();
        source.music = sounds[i].name == kTheme;
        sounds[i].SetSource(&source);
    }
    PlaySound(kTheme);
}

void Audio::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void Audio::describe(eng::TypeInfo<Audio>& t) {
    t.field("sounds", &Audio::sounds);
}
