/*
 * Runs the winner popup and the ready and cooldown display of the two skill buttons. `update`
 * copies the cooldown lengths from the referee and blinks the buttons that are ready. A press
 * clears the ready flag, which stops the blink, and starts a `cooldown` routine that drives the
 * button's fill until it sets the flag again. That flag is the only thing keeping the blink, a
 * second press and the routine apart.
 */
#include "modes/pvp/controller_pvp.h"

#include <cmath>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "fighters/system_damage.h"

void ControllerPvP::start() {
    activel1 = activel2 = true;
    for (auto* b : {&btnFireCloneP1, &btnFireCloneP2})
        if (*b) (*b)->setFillAmount(1);
    HidePopUp();
}

void ControllerPvP::update() {
    // Without a referee the lengths keep their template values; at 0 a press does nothing.
    if (system) {
        timeCDP1 = system->timeP1;
        timeCDP2 = system->timeP2;
    }
    const float dt = scene().time().deltaTime;
    const auto blink = [dt](bool ready, float& clock, eng::Image* button) {
        if (!ready) return;
        // The clock gains 3 per second, so each visible or invisible phase lasts a third of a
        // second: 1.2 truncates to 1, odd, alpha 0; 2.1 truncates to 2, even, alpha 1.
        clock += dt * 3;
        const bool odd = static_cast<long long>(clock) % 2 != 0;
        if (button) button->color = {255, 0, 0, odd ? 0.0f : 1.0f};
    };
    blink(activel1, number1, btnFireCloneP1.get());
    blink(activel2, number2, btnFireCloneP2.get());
}

void ControllerPvP::showWinner(bool one, int headshots, int combos) {
    if (PoPUP) PoPUP->setActive(true);
    if (POPP1) POPP1->setActive(one);
    if (POPP2) POPP2->setActive(!one);
    eng::Text* heads = (one ? P1Heashot : P2Heashot).get();
    eng::Text* combo = (one ? P1Combo : P2Combo).get();
    if (heads) heads->text = std::to_string(headshots);
    if (combo) combo->text = std::to_string(combos);
}

void ControllerPvP::Player1Win(int headshots, int combos) { showWinner(true, headshots, combos); }

void ControllerPvP::Player2Win(int headshots, int combos) { showWinner(false, headshots, combos); }

void ControllerPvP::HidePopUp() {
    for (auto* o : {&PoPUP, &POPP1, &POPP2})
        if (*o) (*o)->setActive(false);
}

void ControllerPvP::activelBtnClone() {
    if (timeCDP1 == 0 || !activel1) return;
    // Cleared before the routine starts, so a second press is refused at once. The length is
    // passed by value, and a later change of `timeCDP1` leaves the running cooldown alone.
    activel1 = false;
    startRoutine(cooldown(btnFireCloneP1, timeCDP1, &activel1));
}

void ControllerPvP::activelBtnClone2() {
    if (timeCDP2 == 0 || !activel2) return;
    activel2 = false;
    startRoutine(cooldown(btnFireCloneP2, timeCDP2, &activel2));
}

// `ready` points at this component's own flag for the pressed button and has to stay valid until
// the routine ends.
eng::Routine ControllerPvP::cooldown(eng::Ref<eng::Image> button, float length, bool* ready) {
    if (button) {
        button->setFillAmount(0);
        // The blink may have stopped in its invisible phase; without this the filling button would
        // stay unseen.
        button->color.a = 1;
    }
    float elapsed = 0;
    while (elapsed < length) {
        // The fill is the elapsed share: 1 s into a 4 s cooldown gives 0.25.
        if (button) button->setFillAmount(elapsed / length);
        co_await eng::nextFrame();
        elapsed += scene().time().deltaTime;
    }
    // The loop's last fill is below 1, so the full one is set here before the flag lets the blink
    // resume.
    if (button) button->setFillAmount(1);
    *ready = true;
}

void ControllerPvP::describe(eng::TypeInfo<ControllerPvP>& t) {
    using C = ControllerPvP;
    // The `Skill` and `Thow` references are inherited through `PvpButtons`, not declared in this
    // class.
    t.ref("PoPUP", &C::PoPUP)
        .ref("POPP1", &C::POPP1)
        .ref("POPP2", &C::POPP2)
        .ref("P1Heashot", &C::P1Heashot)
        .ref("P1Combo", &C::P1Combo)
        .ref("P2Heashot", &C::P2Heashot)
        .ref("P2Combo", &C::P2Combo)
        .ref("btnFireCloneP1", &C::btnFireCloneP1)
        .ref("btnFireCloneP2", &C::btnFireCloneP2)
        .field("timeCDP1", &C::timeCDP1)
        .field("timeCDP2", &C::timeCDP2)
        .field("activel1", &C::activel1)
        .field("activel2", &C::activel2)
        .field("number1", &C::number1)
        .field("number2", &C::number2)
        .ref("system", &C::system)
        .ref("P1Sider", &C::P1Sider)
        .ref("P2Sider", &C::P2Sider)
        .ref("P1Skill", &C::P1Skill)
        .ref("P1Thow", &C::P1Thow)
        .ref("P2Skill", &C::P2Skill)
        .ref("P2Thow", &C::P2Thow)
        .message("activelBtnClone", &C::activelBtnClone)
        .message("activelBtnClone2", &C::activelBtnClone2)
        .message("HidePopUp", &C::HidePopUp);
}
