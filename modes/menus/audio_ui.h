#pragma once
/// A button's click sound: `onClick` plays `nameAudio1` through the sound manager.
#include <string>

#include "engine/scene/reflection.h"

class Audio;

class AudioUI : public eng::Component {
    ENG_COMPONENT(AudioUI)
  public:
    eng::Ref<Audio> audioManager;  ///< the live sound manager, taken when it starts
    std::string nameAudio1;

    /// Takes the sound manager; logs "No found any Source" when there is none.
    void start() override;
    /// Plays `nameAudio1` when it is set and a manager was found.
    void onClick();

    static void describe(eng::TypeInfo<AudioUI>& t) {
        t.field("nameAudio1", &AudioUI::nameAudio1).message("onClick", &AudioUI::onClick);
    }
};
