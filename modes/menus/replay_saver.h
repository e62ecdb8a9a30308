#pragma once
/// The pause menu's "save replay": `SaveReplay` writes the replay of the run so far into
/// the data folder's "replays" folder as "replay-N.replay" (the first N free) and says on
/// `label` whether it worked. Each showing of the menu starts with `caption` again.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"

class ReplaySaver : public eng::Component {
    ENG_COMPONENT(ReplaySaver)
  public:
    eng::Ref<eng::Text> label;  ///< the button's label
    std::string caption = "SAVE REPLAY";
    std::string savedText = "REPLAY SAVED";
    std::string failedText = "REPLAY NOT SAVED";

    void onEnable() override;
    void SaveReplay();

    /// The file the next save takes in `folder`: "replay-N.replay", N the first free from 1.
    static std::string nextFile(const std::string& folder);

    static void describe(eng::TypeInfo<ReplaySaver>& t);
};
