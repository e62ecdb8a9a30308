/*
 * Reapplies a limb's joint limits on every update, so changes made elsewhere last only until the
 * next one.
 */
#include "fighters/hinge_control.h"

#include "engine/scene/scene.h"

#include "fighters/pull.h"

void HingeLimits::start() {
    hinge = getComponent<eng::HingeJoint2D>();
    if (hinge) hinge->setUseLimits(true);
}

void HingeLimits::update() {
    if (!hinge) return;
    hinge->setUseLimits(true);
    // With newhingeMin at -30 and controllMin at 10, the lower limit becomes -20.
    hinge->setLimits(newhingeMin + controllMin, newhingeMax + controllMax);
}

void HingeLimits::describe(eng::TypeInfo<HingeLimits>& t) {
    t.field("controllMin", &HingeLimits::controllMin)
        .field("controllMax", &HingeLimits::controllMax)
        .field("newhingeMin", &HingeLimits::newhingeMin)
        .field("newhingeMax", &HingeLimits::newhingeMax);
}

void HingeControl::describe(eng::TypeInfo<HingeControl>& t) {
    t.base<HingeLimits>().ref("pull", &HingeControl::pull);
}
