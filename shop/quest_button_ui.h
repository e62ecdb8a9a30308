#pragma once
/// One row of the quest screen: the quest's icon, description, reward and progress, and a
/// claim button once the quest is complete. The row follows its record every frame, so a
/// count raised anywhere shows at once; a claim pays the reward once and saves the quests.
///
/// A row is a plain user-interface object; parts not set on the component are found by
/// their child names: "Icon", "Description", "Reward/Amount", "Process", "Process/Count",
/// "Process/Track/Fill", "Claim" (its button sends "ClaimQuest" to the row) and "Received".
#include <string>

#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/quest.h"

class QuestControllerUI;

class QuestButtonUI : public eng::Component {
    ENG_COMPONENT(QuestButtonUI)
  public:
    Quest* quest = nullptr;
    std::string idQuest;
    eng::Ref<eng::Text> nameQuest;      ///< the quest's description
    eng::Ref<eng::Text> CostPresent;    ///< the reward
    eng::Ref<eng::Image> image;         ///< the quest's icon
    eng::Ref<eng::Object> process;      ///< the progress display
    eng::Ref<eng::Text> numberProcess;  ///< count " / " target
    eng::Ref<eng::Object> Claim;        ///< the claim button
    /// The bar inside the progress display, stretched to count over target (may be empty).
    eng::Ref<eng::RectTransform> processBar;
    eng::Ref<eng::Object> Received;       ///< shown once the reward is claimed (may be empty)
    eng::Ref<QuestControllerUI> QuestUI;  ///< its screen, found among the parents at start

    /// Finds the parts not yet set among the row's children.
    void bindParts();
    /// Fills the row's labels and icon from its record.
    void show(Quest& record);
    /// Shows progress, the claim button or neither, from the record's count and flags.
    void checknumber();
    /// Pays the reward into the screen's wallet once the target is reached, marks the
    /// quest received and saves the quests. A second claim pays nothing.
    void ClaimQuest();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<QuestButtonUI>& t);

  private:
    /// Count over target on the label and the bar.
    void showProgress();
    /// The screen, looked up among the parents when not yet known.
    QuestControllerUI* screen();
    void setShown(const eng::Ref<eng::Object>& part, bool shown);
};
