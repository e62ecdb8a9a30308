#pragma once
/// The quest screen: every quest record, whose progress is saved in the quest file. Only
/// the records and their file are here so far; the quest rows build on them.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/quest.h"
#include "progression/saved_screen.h"

class QuestControllerUI : public SavedScreen {
    ENG_COMPONENT(QuestControllerUI)
  public:
    std::vector<Quest*> quest;  ///< all quest records

    /// Applies the quest file.
    void start() override;

    /// Writes the quest file; false (logged) when it could not be written.
    bool SaveQuest();
    bool saveFile() override { return SaveQuest(); }
    /// Copies count, claimable and received from the quest file into the records by id;
    /// silently nothing when there is no file.
    void LoadQuest();
    /// Every quest goes back to count 0, not claimable, not received; save; reload.
    void ResetQuest();

    static void describe(eng::TypeInfo<QuestControllerUI>& t);
};
