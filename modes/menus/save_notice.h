#pragma once
/// The home screen's word about damaged save files: the first time it is shown after a
/// start whose loader (`LoadData`) found damaged files, it shows `panel` with `text`
/// naming the kinds of progress affected, for `seconds` of real time or until `Close`.
/// It is told once per run: later visits of the home screen show nothing.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"

class SaveNotice : public eng::Component {
    ENG_COMPONENT(SaveNotice)
  public:
    eng::Ref<eng::Object> panel;  ///< shown while the notice is up; hidden otherwise
    eng::Ref<eng::Text> text;     ///< the message
    float seconds = 6;            ///< how long the notice stays up
    float remaining = 0;          ///< real seconds left while it is up

    void onEnable() override;
    void update() override;
    void Close();

    /// The message for damaged save files given by path, e.g. "Some saved progress could
    /// not be read (weapons, quests) and was set aside. Everything else is loaded."
    static std::string message(const std::vector<std::string>& files);

    static void describe(eng::TypeInfo<SaveNotice>& t);
};
