/*
 * Owns the quest records' progress on screen and in the file. Starting finds the wallet, loads the
 * progress into the records and only then builds the rows, so that they are first filled with the
 * saved counts. Each row keeps a pointer to its record, which must therefore outlive it; later
 * changes to the records reach the rows without rebuilding them.
 */
#include "shop/quest_controller_ui.h"

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"
#include "shop/quest_button_ui.h"

void QuestControllerUI::start() {
    findWallet();
    LoadQuest();
    buildRows();
}

// A wallet already set or found in the scene takes precedence; the counter gets one of its own
// only when both are lacking, so coins are not split between two totals.
void QuestControllerUI::findWallet() {
    if (!coins) coins = scene().findObjectOfType<Coins>(true);
    if (coins || !coinCounter) return;
    Coins& wallet = coinCounter->addComponent<Coins>();
    wallet.textCoins = coinCounter->getComponentInChildren<eng::Text>(true);
    coins = &wallet;
}

void QuestControllerUI::buildRows() {
    if (!prefab || !local) return;
    for (Quest* q : quest) {
        if (!q) continue;
        eng::Object& row = scene().instantiate(*prefab, local.get());
        row.setName("Quest" + q->id);
        row.transform().setLocalScale({1, 1, 1});
        row.setActive(true);
        auto* button = row.getComponent<QuestButtonUI>();
        if (!button) button = &row.addComponent<QuestButtonUI>();
        // Parts must be bound before `show`, which skips the labels and icon that are still null.
        button->bindParts();
        button->show(*q);
    }
    buttonUI.clear();
    for (QuestButtonUI* b : getComponentsInChildren<QuestButtonUI>()) buttonUI.emplace_back(b);
}

bool QuestControllerUI::SaveQuest() {
    return SaveSystem::SaveQuest(QuestData(quest));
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
    // Saving has to come first: loading the old file would copy the previous progress back over
    // the cleared records.
    SaveQuest();
    LoadQuest();
}

void QuestControllerUI::describe(eng::TypeInfo<QuestControllerUI>& t) {
    t.ref("coins", &QuestControllerUI::coins)
        .ref("coinCounter", &QuestControllerUI::coinCounter)
        .ref("local", &QuestControllerUI::local)
        .ref("prefab", &QuestControllerUI::prefab)
        .field("idCheck", &QuestControllerUI::idCheck)
        .field("buttonUI", &QuestControllerUI::buttonUI)
        .field("quest", &QuestControllerUI::quest)
        .message("ResetQuest", &QuestControllerUI::ResetQuest);
}
