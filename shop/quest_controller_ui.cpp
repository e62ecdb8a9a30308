#include "shop/quest_controller_ui.h"

#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"

void QuestControllerUI::start() {
    LoadQuest();
}

bool QuestControllerUI::SaveQuest() {
    return SaveSystem::SaveQuest(*this);
}

void QuestControllerUI::LoadQuest() {
    if (!SaveSystem::exists<QuestData>()) return;
    if (std::optional<QuestData> data = SaveSystem::LoadQuest()) applyQuestData(*data, quest);
}

void QuestControllerUI::ResetQuest() {
    for (Quest* q : quest) {
        if (!q) continue;
        q->number = 0;
        q->checkClaim = false;
        q->checkReceived = false;
    }
    SaveQuest();
    LoadQuest();
}

void QuestControllerUI::describe(eng::TypeInfo<QuestControllerUI>& t) {
    t.field("quest", &QuestControllerUI::quest);
}
