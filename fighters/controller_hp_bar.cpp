#include "fighters/controller_hp_bar.h"

#include "engine/scene/scene.h"

void ControllerHPBar::start() {
    slider = getComponent<eng::Slider>();
    followSlider();
    if (CloneHp) CloneHp->setFillAmount(1.5f);  // a full bar
    if (MainHp) clone = start_ = MainHp->fillAmount();
}

// The slider places a fill rectangle but never sets a fill amount, and the trailing bar
// is measured against the fill amount: without this the trailing bar would never move.
void ControllerHPBar::followSlider() {
    if (slider && MainHp && MainHp->imageType == eng::Image::Type::Filled)
        MainHp->setFillAmount(slider->normalizedValue());
}

void ControllerHPBar::update() {
    followSlider();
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
        .field("start", &ControllerHPBar::start_)
        .ref("slider", &ControllerHPBar::slider);
}
