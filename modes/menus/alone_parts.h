#pragma once
/// What a screen opened on its own (`--screen NAME`) lacks of the game around it: when no
/// game menu holds the screen as it wakes, the templates `parts` (the game's sound manager
/// for the level select, whose battles play sounds) are placed under it. Inside the game
/// it does nothing: the game has them once.
#include <vector>

#include "engine/scene/reflection.h"

class AloneParts : public eng::Component {
    ENG_COMPONENT(AloneParts)
  public:
    std::vector<eng::Ref<eng::Object>> parts;

    void awake() override;

    static void describe(eng::TypeInfo<AloneParts>& t);
};

/// The settings screen opened on its own: with no settings controller in the scene (the
/// game's lives on its menu), one is made on this object, the screen's root, and given
/// the screen's toggles, so that they show the stored flags and their presses reach it.
class SettingsAlone : public eng::Component {
    ENG_COMPONENT(SettingsAlone)
  public:
    void awake() override;
    static void describe(eng::TypeInfo<SettingsAlone>&) {}
};
