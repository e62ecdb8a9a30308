/*
 * Keeps a panel's star total, labels, unlock flag and level marks current by recomputing them
 * rather than reacting to events. A frame sums the stars before it writes the labels, so the text
 * shows that frame's total; the lock is worked out at awake and again on fixed steps. It reads a
 * sum that another panel computes, so it follows that panel's own update.
 */
#include "modes/check_phase.h"

#include <string>

#include "engine/ui/text.h"
#include "modes/phase.h"
#include "modes/star_controller.h"

void CheckPhase::awake() {
    checkLockWave();
}

void CheckPhase::start() {
    phase.clear();
    for (Phase* p : getComponentsInChildren<Phase>(true)) phase.emplace_back(p);
}

void CheckPhase::fixedUpdate() {
    checkLockWave();
}

void CheckPhase::update() {
    allStar();
    if (checkCondition)
        checkCondition->text = std::to_string(sumStar) + " / " + std::to_string(conditionStar);
    if (checkCondition2) checkCondition2->text = std::to_string(conditionStar);
    checkPlayed();
}

void CheckPhase::checkLockWave() {
    // With no earlier panel the tier is open; otherwise the threshold is the earlier panel's own
    // conditionStar, not this one's.
    activeUnlock = !phaseClone || phaseClone->sumStar >= phaseClone->conditionStar;
}

void CheckPhase::allStar() {
    int sum = 0;
    for (size_t i = 0; i < phase.size() && i < 9; ++i)
        if (phase[i]) sum += phase[i]->IsStar;
    sumStar = sum;
}

void CheckPhase::checkPlayed() {
    for (size_t i = 0; i < phase.size(); ++i) {
        if (!phase[i]) continue;
        // Stars 3, 1, 0, 0 mark the first three levels and leave the fourth. The mark is only set
        // here, never taken back.
        if (i == 0 || (phase[i - 1] && phase[i - 1]->IsStar >= 1)) phase[i]->checkNext = true;
    }
}

int CheckPhase::tier() const {
    const bool flags[] = {Begin, Inter, Advan, Expert, Master};
    for (int i = 0; i < 5; ++i)
        if (flags[i]) return i;
    return -1;
}

void CheckPhase::ButtonLeft() {
    if (const int t = tier(); star && t > 0) star->showTier(t - 1);
}

void CheckPhase::ButtonRight() {
    // Without the lower bound a panel with no flag, tier -1, would page to tier 0.
    if (const int t = tier(); star && t >= 0 && t < 4) star->showTier(t + 1);
}

void CheckPhase::describe(eng::TypeInfo<CheckPhase>& t) {
    t.field("Begin", &CheckPhase::Begin)
        .field("Inter", &CheckPhase::Inter)
        .field("Advan", &CheckPhase::Advan)
        .field("Expert", &CheckPhase::Expert)
        .field("Master", &CheckPhase::Master)
        .ref("star", &CheckPhase::star)
        .field("conditionStar", &CheckPhase::conditionStar)
        .field("sumStar", &CheckPhase::sumStar)
        .field("activeUnlock", &CheckPhase::activeUnlock)
        .ref("checkCondition", &CheckPhase::checkCondition)
        .ref("checkCondition2", &CheckPhase::checkCondition2)
        .ref("phaseClone", &CheckPhase::phaseClone)
        .message("ButtonLeft", &CheckPhase::ButtonLeft)
        .message("ButtonRight", &CheckPhase::ButtonRight);
}
