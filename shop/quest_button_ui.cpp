/*
 * Keeps one quest row in step with its record and pays out the reward. The screen binds the parts
 * and then calls `show`, which stores the record pointer; until then the per-frame update and a
 * claim do nothing. From then on each update derives the claimable flag and the visible parts from
 * the record, so code that raises a count need not know about the row. A claim goes through the
 * parent screen, which supplies the wallet and writes the file.
 */
#include "shop/quest_button_ui.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "engine/platform/log.h"
#include "progression/coins.h"
#include "progression/record_codec.h"
#include "shop/quest_controller_ui.h"

// The state is compared first because `checknumber` comes through here every frame, and an
// unchanged part should not be switched again.
void QuestButtonUI::setShown(const eng::Ref<eng::Object>& part, bool shown) {
    if (part && part->activeSelf() != shown) part->setActive(shown);
}

namespace {

template <class T>
void bind(eng::Ref<T>& part, const eng::Object& row, std::string_view path) {
    if (part) return;
    eng::Object* o = row.find(path);
    // An object part is the child itself; any other type is looked up as a component on that
    // child. A missing child leaves the part null, which the users of the parts check for.
    if constexpr (std::is_same_v<T, eng::Object>) {
        part = o;
    } else {
        part = o ? o->getComponent<T>() : nullptr;
    }
}

}  // namespace

void QuestButtonUI::bindParts() {
    const eng::Object& row = object();
    bind(image, row, "Icon");
    bind(nameQuest, row, "Description");
    bind(CostPresent, row, "Reward/Amount");
    bind(process, row, "Process");
    bind(numberProcess, row, "Process/Count");
    bind(processBar, row, "Process/Track/Fill");
    bind(Claim, row, "Claim");
    bind(Received, row, "Received");
}

void QuestButtonUI::show(Quest& record) {
    quest = &record;
    idQuest = record.id;
    if (nameQuest) nameQuest->text = record.Description;
    if (CostPresent) CostPresent->text = std::to_string(record.present);
    if (image) image->sprite = record.iconQuest;
    showProgress();
    if (record.checkClaim) setShown(Claim, true);
    if (record.checkClaim && record.checkReceived) {
        setShown(process, false);
        setShown(Claim, false);
    }
    setShown(Received, record.checkReceived);
}

// Callers must have set `quest`, since it is dereferenced without a check.
void QuestButtonUI::showProgress() {
    const Quest& q = *quest;
    if (numberProcess)
        numberProcess->text = std::to_string(q.number) + " / " + std::to_string(q.numberMax);
    // A target of 0 would divide by zero, so the bar then stays as it is. Otherwise the right
    // anchor takes the fraction: 3 of 4 gives 0.75, and 7 of 5 is clamped to 1.
    if (processBar && q.numberMax > 0) {
        const float done =
            std::clamp(static_cast<float>(q.number) / static_cast<float>(q.numberMax), 0.0f, 1.0f);
        processBar->anchorMax.x = done;
        setShown(eng::Ref<eng::Object>(processBar->object()), done > 0);
    }
}

QuestControllerUI* QuestButtonUI::screen() {
    if (!QuestUI) QuestUI = getComponentInParent<QuestControllerUI>();
    return QuestUI.get();
}

void QuestButtonUI::start() {
    screen();
}

void QuestButtonUI::update() {
    checknumber();
}

// The later blocks override the earlier ones, so received wins over claimable. For a target of 5,
// count 2 hides the claim button, count 5 swaps the progress display for it, and a received quest
// shows neither.
void QuestButtonUI::checknumber() {
    if (!quest) return;
    Quest& q = *quest;
    if (q.number == 0) {
        setShown(process, true);
        setShown(Claim, false);
    }
    showProgress();
    // Recomputed from the count every frame, so a value loaded from the file or set elsewhere
    // lasts only until the next update.
    q.checkClaim = q.number >= q.numberMax;
    setShown(Claim, q.checkClaim);
    if (q.checkClaim && !q.checkReceived) {
        setShown(process, false);
        setShown(Claim, true);
    }
    if (q.checkReceived) {
        setShown(process, false);
        setShown(Claim, false);
    }
    setShown(Received, q.checkReceived);
}

void QuestButtonUI::ClaimQuest() {
    if (!quest || quest->number < quest->numberMax) return;
    // The claim button hides once pressed, but a second press in the same frame (or a
    // second call) must not pay the reward again.
    if (quest->checkReceived) return;
    QuestControllerUI* questUI = screen();
    Coins* wallet = questUI ? questUI->coins.get() : nullptr;
    if (!wallet) {
        // Marking it received without paying would lose the reward for good.
        eng::log::error("Quest " + quest->id + ": no wallet to pay the reward into");
        return;
    }
    // The received mark is set before saving, so that the file records the claim and a reload does
    // not offer the reward again.
    wallet->Add(quest->present);
    quest->checkReceived = true;
    setShown(process, false);
    setShown(Claim, false);
    setShown(Received, true);
    questUI->SaveQuest();
}

void QuestButtonUI::describe(eng::TypeInfo<QuestButtonUI>& t) {
    t.field("quest", &QuestButtonUI::quest)
        .field("idQuest", &QuestButtonUI::idQuest)
        .ref("nameQuest", &QuestButtonUI::nameQuest)
        .ref("CostPresent", &QuestButtonUI::CostPresent)
        .ref("image", &QuestButtonUI::image)
        .ref("process", &QuestButtonUI::process)
        .ref("numberProcess", &QuestButtonUI::numberProcess)
        .ref("Claim", &QuestButtonUI::Claim)
        .ref("processBar", &QuestButtonUI::processBar)
        .ref("Received", &QuestButtonUI::Received)
        .ref("QuestUI", &QuestButtonUI::QuestUI)
        .message("ClaimQuest", &QuestButtonUI::ClaimQuest);
}
