#pragma once
/// Effect sounds carried by effect templates: `activelAudioEffect` plays its sound once
/// when its object starts; `ActivelAudioEffect2` also stops it when the object is
/// disabled, for looping sounds that must end with their effect.
#include <string>

#include "core/audio.h"

class activelAudioEffect : public eng::Component {
    ENG_COMPONENT(activelAudioEffect)
  public:
    eng::Ref<Audio> audioManager;
    std::string nameAudio;  // may be empty: nothing plays

    void start() override;

    static void describe(eng::TypeInfo<activelAudioEffect>& t);
};

class ActivelAudioEffect2 : public eng::Component {
    ENG_COMPONENT(ActivelAudioEffect2)
  public:
    eng::Ref<Audio> audioManager;
    std::string nameAudio;

    void start() override;
    void onDisable() override;

    static void describe(eng::TypeInfo<ActivelAudioEffect2>& t);
};
