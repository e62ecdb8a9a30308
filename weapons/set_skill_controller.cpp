/*
 * Drives four power-up slots through one set of code. Each slot bundles a stored power, its
 * button, its label and a displayed counter, and start, update and consume all reach the members
 * through it. The stored amount decides whether a unit can be spent, while the counter only feeds
 * the label. The counters are filled in start, so that must run before the labels mean anything.
 */
#include "weapons/set_skill_controller.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/record_codec.h"

namespace {
constexpr int kShownMax = 10;  // a label never counts more than this
}

// The counter in the returned Slot is a reference to the member, so changes made through the
// temporary persist. Any index other than 1 to 3 yields slot 4.
SetSkillController::Slot SetSkillController::slot(int index) {
    switch (index) {
        case 1:
            return {pow1, spell1.get(), amount1.get(), cloneSpeel1};
        case 2:
            return {pow2, spell2.get(), amount2.get(), cloneSpeel2};
        case 3:
            return {pow3, spell3.get(), amount3.get(), cloneSpeel3};
        default:
            return {pow4, spell4.get(), amount4.get(), cloneSpeel4};
    }
}

void SetSkillController::start() {
    for (int i = 1; i <= 4; ++i) {
        Slot s = slot(i);
        const int stored = s.pow ? s.pow->amount : 0;
        // Caps the counter at 10: 9 stays 9, while 10 and 25 both give 10.
        s.counter = stored > kShownMax - 1 ? kShownMax : stored;
    }
}

void SetSkillController::update() {
    for (int i = 1; i <= 4; ++i) {
        Slot s = slot(i);
        if (s.label) s.label->text = std::to_string(s.counter);
        // Uses the stored amount, not the capped counter.
        if (s.button) s.button->setEnabled(s.pow && s.pow->amount > 0);
    }
}

void SetSkillController::consume(int index) {
    Slot s = slot(index);
    // Checked here as well as in update, because the consume messages can be called without regard
    // to the button's state.
    if (!s.pow || s.pow->amount <= 0) return;
    s.pow->amount -= 1;
    // With 25 stored the label starts at 10. Ten uses bring it to 0 with 15 left, so it returns to
    // 10; ten more leave 5, and it shows 5 and then runs down to 0 with the store.
    s.counter -= 1;
    // A label that started at the cap has counted down while units are still stored: it
    // shows what is left from then on rather than running below zero.
    if (s.counter <= 0 && s.pow->amount > 0) s.counter = std::min(s.pow->amount, kShownMax);
    if (questSpell) questSpell->number += 1;
    // Saving comes after both numbers have changed, so that neither file is written with the old
    // one.
    if (questControllerUI) questControllerUI->saveFile();
    if (powerUI) powerUI->saveFile();
}

// The four wrappers exist because a message carries no slot index; describe registers each by
// name.
void SetSkillController::consumePow1() {
    consume(1);
}
void SetSkillController::consumePow2() {
    consume(2);
}
void SetSkillController::consumePow3() {
    consume(3);
}
void SetSkillController::consumePow4() {
    consume(4);
}

void SetSkillController::describe(eng::TypeInfo<SetSkillController>& t) {
    t.ref("skill", &SetSkillController::skill)
        .ref("thowAndPick", &SetSkillController::thowAndPick)
        .field("pow1", &SetSkillController::pow1)
        .field("pow2", &SetSkillController::pow2)
        .field("pow3", &SetSkillController::pow3)
        .field("pow4", &SetSkillController::pow4)
        .ref("spell1", &SetSkillController::spell1)
        .ref("spell2", &SetSkillController::spell2)
        .ref("spell3", &SetSkillController::spell3)
        .ref("spell4", &SetSkillController::spell4)
        .ref("amount1", &SetSkillController::amount1)
        .ref("amount2", &SetSkillController::amount2)
        .ref("amount3", &SetSkillController::amount3)
        .ref("amount4", &SetSkillController::amount4)
        .field("cloneSpeel1", &SetSkillController::cloneSpeel1)
        .field("cloneSpeel2", &SetSkillController::cloneSpeel2)
        .field("cloneSpeel3", &SetSkillController::cloneSpeel3)
        .field("cloneSpeel4", &SetSkillController::cloneSpeel4)
        .field("questSpell", &SetSkillController::questSpell)
        .ref("powerUI", &SetSkillController::powerUI)
        .ref("questControllerUI", &SetSkillController::questControllerUI)
        .message("consumePow1", &SetSkillController::consumePow1)
        .message("consumePow2", &SetSkillController::consumePow2)
        .message("consumePow3", &SetSkillController::consumePow3)
        .message("consumePow4", &SetSkillController::consumePow4);
}
