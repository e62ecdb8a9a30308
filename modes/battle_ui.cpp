/*
 * Drives a battle's end popups, the revival countdown and the skill button's blink and refill.
 * `GameOver` opens the revival offer and arms `activelSecondChange`; `fixedUpdate` then counts
 * `time` down and at zero marks the chance as spent and shows the loss. Wins and losses share one
 * popup whose side panels slide in once, latched by `activelAnim`. `activel` tells the skill
 * button's two states apart: blinking while ready, refilling after a press. The screen serves one
 * battle after another, so `newBattle` has to reset all of this.
 */
#include "modes/battle_ui.h"

#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fighters/system_damage.h"
#include "modes/local.h"
#include "modes/survival/local_for_survival.h"
#include "modes/short_number.h"
#include "progression/coins.h"

namespace {

void show(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->setActive(on);
}

void place(const eng::Ref<eng::Object>& o, eng::Vec2 at) {
    if (!o) return;
    if (auto* r = o->getComponent<eng::RectTransform>()) r->anchoredPosition = at;
}

constexpr float kLeftStart = -200, kRightStart = 200, kLeftEnd = 144, kRightEnd = -144, kY = 40;

}  // namespace

// Also run by `newBattle`, so it must restore a used screen: panels back at their starting places,
// button full and ready, popup hidden.
void BattleUI::start() {
    if (!coins) coins = scene().findObjectOfType<Coins>(true);
    placePanels(kLeftStart, kRightStart);
    activelAnim = false;
    activel = true;
    activelSecondChange = false;
    setSkillPictures(1, 1, true);
    show(popUp, false);
}

void BattleUI::placePanels(float left, float right) {
    place(popUpLeft, {left, kY});
    place(popUpRight, {right, kY});
}

// With `setFill` false the `fill` argument is ignored, so the blink leaves the fill amount alone.
void BattleUI::setSkillPictures(float fill, float alpha, bool setFill) {
    for (eng::Image* i : {btnFireCloneRight.get(), btnFireCloneLeft.get()}) {
        if (!i) continue;
        if (setFill) i->setFillAmount(fill);
        i->color = {255, 0, 0, alpha};
    }
}

// Can be called again while the offer is open: only the first call loads the countdown, later ones
// leave it running. Clearing `activelAnim` lets a loss that follows slide its panels in.
void BattleUI::GameOver() {
    if (!activelSecondChange) {
        activelSecondChange = true;
        time = kCountdown;
    }
    show(popUp, true);
    show(Rivival, true);
    show(win, false);
    show(lose, false);
    show(popUpRight, false);
    show(popUpLeft, false);
    activelAnim = false;
}

void BattleUI::showPopup(bool victory) {
    show(popUp, true);
    show(popUpRight, true);
    show(popUpLeft, true);
    show(Rivival, false);
    show(win, victory);
    show(lose, !victory);
    if (!activelAnim) {
        placePanels(kLeftStart, kRightStart);
        // The HUD outlives the battles: a battle that is being left (its last frame, after
        // the menu hid the HUD) still asks, and a hidden HUD has nothing to slide in.
        if (object().activeInHierarchy()) startRoutine(testAnimRight(0.5f));
        if (victory) eng::log::info("Yes");
    }
    activelAnim = true;
}

void BattleUI::GameOver2() {
    showPopup(false);
}

void BattleUI::GameWin() {
    showPopup(true);
}

void BattleUI::GameOver3() {
    show(popUp, true);
    show(lose, true);
    show(popUpRight, true);
    show(popUpLeft, true);
    show(win, false);
    show(Rivival, false);
    placePanels(kLeftEnd, kRightEnd);
    // The panels are in place: the loss the referee asks for next must not slide them in
    // again from the edges.
    activelAnim = true;
}

// Slides both panels linearly, one step a frame. With a duration of 0.5, at 0.25 s `t` is 0.5,
// which puts the left panel at -200 + 344 * 0.5 = -28 and the right one at 28.
eng::Routine BattleUI::testAnimRight(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        const float t = elapsed / duration;
        place(popUpRight, {kRightStart + (kRightEnd - kRightStart) * t, kY});
        place(popUpLeft, {kLeftStart + (kLeftEnd - kLeftStart) * t, kY});
        co_await eng::nextFrame();
        elapsed += scene().time().deltaTime;
    }
    // Inside the loop `t` stays below 1, so the end places are set outright here.
    placePanels(kLeftEnd, kRightEnd);
}

void BattleUI::fixedUpdate() {
    if (!activelSecondChange) {
        time = kCountdown;
        return;
    }
    time -= scene().time().fixedDeltaTime;
    if (timeCanRivival) timeCanRivival->text = std::to_string(static_cast<int>(time));
    if (time <= 0) {
        // This clears `activelSecondChange`, so the branch runs once per offer and the next step
        // refills `time`.
        FindLocalGetSeconChange();
        GameOver2();
    }
}

void BattleUI::FindLocalGetSeconChange() {
    if (auto* local = scene().findObjectOfType<Local>()) local->secondchange = true;
    if (auto* survival = scene().findObjectOfType<LocalForSurvival>()) survival->secondchange = true;
    // The referee may run before the controller hands the flag over: told now, it never
    // offers the spent revival again, not even for a frame.
    if (system) system->secondChange = true;
    activelSecondChange = false;
}

// Closes the offer without marking the second chance as spent, unlike `FindLocalGetSeconChange`.
void BattleUI::activelChangeTest() {
    activelSecondChange = false;
}

void BattleUI::update() {
    if (timeCanRivival) {
        eng::Color c = timeCanRivival->color;
        // Each band includes its upper end: 4.5 is green, exactly 4 is yellow. Above 5, and from 1
        // down, the colour stays as it was, so the red lasts through the final second.
        if (time > 4 && time <= 5) c = {0, 255, 0, 1};
        else if (time > 3 && time <= 4) c = {255, 255, 0, 1};
        else if (time > 2 && time <= 3) c = {255, 93, 0, 1};
        else if (time > 1 && time <= 2) c = {255, 0, 0, 1};
        timeCanRivival->color = c;
    }
    if (activel) {
        // `number` grows by 3 a second, so its whole part changes parity every third of a second:
        // 1.4 counts as odd and hides the pictures, 2.1 shows them.
        number += scene().time().deltaTime * 3;
        const bool odd = static_cast<long>(std::floor(number)) % 2 != 0;
        setSkillPictures(0, odd ? 0.0f : 1.0f, false);
    }
    if (system) timeCDP1 = system->timeP1;
}

void BattleUI::activelBtnClone() {
    // With a zero cooldown there is no refill to run, and a press during a refill is ignored, so
    // two refills never write the pictures at once.
    if (timeCDP1 == 0 || !activel) return;
    activel = false;
    // Alpha returns to 1 because the blink may have just hidden the pictures.
    setSkillPictures(0, 1, true);
    startRoutine(test(0, 1, timeCDP1));
}

eng::Routine BattleUI::test(float from, float to, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        const float fill = from + (to - from) * elapsed / duration;
        for (eng::Image* i : {btnFireCloneRight.get(), btnFireCloneLeft.get()})
            if (i) i->setFillAmount(fill);
        co_await eng::nextFrame();
        elapsed += scene().time().deltaTime;
    }
    for (eng::Image* i : {btnFireCloneRight.get(), btnFireCloneLeft.get()})
        if (i) i->setFillAmount(to);
    activel = true;
}

void BattleUI::hidePopUp() {
    show(popUp, false);
}

void BattleUI::addCoins() {
    // The cast drops the fraction: 12.9 pays 12. `coinsPaid` grows only when there is a `Coins` to
    // receive the payment.
    const int paid = static_cast<int>(sumCoins);
    if (coins) {
        coins->Add(paid);
        coinsPaid += paid;
    }
    eng::log::info("sum coins Local: " + shortNumber(sumCoins));
}

void BattleUI::ressetAnim() {
    activelSecondChange = false;
    if (BtnRivival) BtnRivival->setEnabled(true);
    time = 5;
    activelAnim = false;
}

// Routines stop first: a slide left from the last battle would go on moving the panels, and a
// refill would keep writing the fill. A refill cut short never reaches its `activel = true`, so
// `start` has to set it.
void BattleUI::newBattle() {
    stopAllRoutines();
    ressetAnim();
    start();
    sumCoins = 0;
    timeCDP1 = 0;
    number = 0;
    coinsPaid = 0;
}

void BattleUI::UnEnableBtn() {
    if (BtnRivival) BtnRivival->setEnabled(false);
}

void BattleUI::describe(eng::TypeInfo<BattleUI>& t) {
    t.ref("popUp", &BattleUI::popUp)
        .ref("popUpLeft", &BattleUI::popUpLeft)
        .ref("popUpRight", &BattleUI::popUpRight)
        .ref("win", &BattleUI::win)
        .ref("lose", &BattleUI::lose)
        .ref("Rivival", &BattleUI::Rivival)
        .ref("VKill", &BattleUI::VKill)
        .ref("VHeadshots", &BattleUI::VHeadshots)
        .ref("VCombo", &BattleUI::VCombo)
        .ref("VCoins", &BattleUI::VCoins)
        .ref("starV1", &BattleUI::starV1)
        .ref("starV2", &BattleUI::starV2)
        .ref("starV3", &BattleUI::starV3)
        .ref("LKill", &BattleUI::LKill)
        .ref("LHeadshots", &BattleUI::LHeadshots)
        .ref("LCombo", &BattleUI::LCombo)
        .ref("LCoins", &BattleUI::LCoins)
        .ref("VBtnHome", &BattleUI::VBtnHome)
        .ref("VBtnReload", &BattleUI::VBtnReload)
        .ref("VBtnNext", &BattleUI::VBtnNext)
        .ref("LBtnHome", &BattleUI::LBtnHome)
        .ref("LBtnReload", &BattleUI::LBtnReload)
        .ref("BtnRivival", &BattleUI::BtnRivival)
        .ref("timeCanRivival", &BattleUI::timeCanRivival)
        .field("time", &BattleUI::time)
        .field("activelSecondChange", &BattleUI::activelSecondChange)
        .field("activelAnim", &BattleUI::activelAnim)
        .field("sumCoins", &BattleUI::sumCoins)
        .ref("coins", &BattleUI::coins)
        .ref("system", &BattleUI::system)
        .ref("btnFireCloneRight", &BattleUI::btnFireCloneRight)
        .ref("btnFireCloneLeft", &BattleUI::btnFireCloneLeft)
        .field("timeCDP1", &BattleUI::timeCDP1)
        .field("activel", &BattleUI::activel)
        .field("number", &BattleUI::number)
        .message("GameOver", &BattleUI::GameOver)
        .message("GameOver2", &BattleUI::GameOver2)
        .message("GameOver3", &BattleUI::GameOver3)
        .message("GameWin", &BattleUI::GameWin)
        .message("hidePopUp", &BattleUI::hidePopUp)
        .message("addCoins", &BattleUI::addCoins)
        .message("ressetAnim", &BattleUI::ressetAnim)
        .message("UnEnableBtn", &BattleUI::UnEnableBtn)
        .message("activelBtnClone", &BattleUI::activelBtnClone);
}

// Compares the objects' own active flags, not their parents', and calls `setActive` only when the
// two differ.
void ShownWith::lateUpdate() {
    if (source && target && target->activeSelf() != source->activeSelf())
        target->setActive(source->activeSelf());
}

void ShownWith::describe(eng::TypeInfo<ShownWith>& t) {
    t.ref("source", &ShownWith::source).ref("target", &ShownWith::target);
}
