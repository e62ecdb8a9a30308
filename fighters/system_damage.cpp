/*
 * Turns outcome flags set elsewhere into popups, saves and win counts. A referee registers itself
 * in `instance` when it awakes and withdraws when destroyed. Each update tests defeat, then
 * victory, then the push flag. The outcome methods keep no memory of having run, so their effects
 * repeat on every update until the flag they test is cleared.
 */
#include "fighters/system_damage.h"

#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/scene/routine.h"
#include "progression/record_codec.h"

eng::Ref<SystemDamage> SystemDamage::instance;

namespace {

// A referee whose battle is on its way out (a restart destroys the old battle and makes the
// new one in the same frame) gives way to the new one.
bool leaving(const eng::Object& o) {
    // The walk covers all ancestors because the destroy request may have been made on an object
    // above the referee's own.
    for (const eng::Object* p = &o; p; p = p->parent())
        if (p->destroyRequested()) return true;
    return false;
}

}  // namespace

void SystemDamage::awake() {
    if (instance && instance.get() != this && !leaving(instance->object())) {
        eng::log::error("More than one SystemDamage in the scene");
        return;
    }
    instance = this;
}

void SystemDamage::onDestroy() {
    // After a restart the new referee may already hold `instance`, and the old one's destruction
    // must not clear it.
    if (instance.get() == this) instance = nullptr;
}

void SystemDamage::gameOver() {
    if (!trueDeath) return;
    if (battleUI) {
        if (secondChange) battleUI->GameOver2();
        else battleUI->GameOver();
    }
    // Set even when no battle UI is linked, since each linked object is optional on its own.
    loser = true;
    if (QuestController) QuestController->saveFile();
}

void SystemDamage::Victory() {
    if (!trueDeathAllEnemy) return;
    if (battleUI) battleUI->GameWin();
    victory = true;
    // Raised before the save below, so that the save comes after this frame's change.
    if (quest) quest->number += 1;
    if (QuestController) QuestController->saveFile();
    if (StarC) StarC->testAllMapClear();
}

void SystemDamage::hidePopUp() {
    // The two flags the update tests are cleared along with the two it sets; if `trueDeath` stayed
    // true, the next update would set `loser` again.
    trueDeathAllEnemy = false;
    trueDeath = false;
    victory = false;
    loser = false;
    if (eng::Ads* ads = eng::Ads::instance()) ads->showBanner();
}

void SystemDamage::update() {
    gameOver();
    Victory();
    // One timer per frame while the flag holds; the first to finish clears it.
    if (knockBack) startRoutine(waitKnockBack());
}

eng::Routine SystemDamage::waitKnockBack() {
    co_await eng::wait(0.1f);
    knockBack = false;
}

void SystemDamage::describe(eng::TypeInfo<SystemDamage>& t) {
    t.field("timeDelayWin", &SystemDamage::timeDelayWin)
        .field("timeDelayLose", &SystemDamage::timeDelayLose)
        .field("damageBase", &SystemDamage::damageBase)
        .field("KnockBase", &SystemDamage::KnockBase)
        .field("local", &SystemDamage::local)
        .field("trueDamagePlayer", &SystemDamage::trueDamagePlayer)
        .field("trueDamageSkillPlayer", &SystemDamage::trueDamageSkillPlayer)
        .field("trueKnockBPlayer", &SystemDamage::trueKnockBPlayer)
        .field("trueDeath", &SystemDamage::trueDeath)
        .field("knockBack", &SystemDamage::knockBack)
        .field("trueDamageEnemy", &SystemDamage::trueDamageEnemy)
        .field("trueDamageSkillEnemy", &SystemDamage::trueDamageSkillEnemy)
        .field("trueKnockBEnemy", &SystemDamage::trueKnockBEnemy)
        .field("trueDeathAllEnemy", &SystemDamage::trueDeathAllEnemy)
        .field("victory", &SystemDamage::victory)
        .field("loser", &SystemDamage::loser)
        .field("secondChange", &SystemDamage::secondChange)
        .field("timeCombo", &SystemDamage::timeCombo)
        .field("quest", &SystemDamage::quest)
        .ref("QuestController", &SystemDamage::QuestController)
        .ref("StarC", &SystemDamage::StarC)
        .ref("battleUI", &SystemDamage::battleUI)
        .field("timeP1", &SystemDamage::timeP1)
        .field("timeP2", &SystemDamage::timeP2);
}
