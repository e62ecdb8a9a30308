#include "fighters/controller_hp_bar.h"

#include "engine/scene/scene.h"

void ControllerHPBar::start() {
    if (CloneHp) CloneHp->setFillAmount(1.5f);  // a full bar
    if (MainHp) clone = start_ = MainHp->fillAmount();
}

void ControllerHPBar::update() {
    damagedHealthShrinkTimer -= scene().time().deltaTime;
    if (damagedHealthShrinkTimer < 0 && MainHp && CloneHp &&
        MainHp->fillAmount() < CloneHp->fillAmount())
        CloneHp->setFillAmount(CloneHp->fillAmount() - scene().time().deltaTime);
}

void ControllerHPBar::attack() {
    if (CloneHp && CloneHp->fillAmount() == 0) CloneHp->setFillAmount(1);
    damagedHealthShrinkTimer = DAMAGED_HEATH_SHRINK_TIMER_MAX;
}

void ControllerHPBar::describe(eng::TypeInfo<ControllerHPBar>& t) {
    t.ref("MainHp", &ControllerHPBar::MainHp)
        .ref("CloneHp", &ControllerHPBar::CloneHp)
        .field("clone", &ControllerHPBar::clone)
        .field("activel", &ControllerHPBar::activel)
        .field("duration", &ControllerHPBar::duration)
        .field("damagedHealthShrinkTimer", &ControllerHPBar::damagedHealthShrinkTimer)
        .field("start", &ControllerHPBar::start_);
}
