/*
 * Both components act on trigger contacts by comparing object tags: one reparents its object to
 * the touched weapon, the other starts a delayed switch-off of its own collider.
 */
#include "fighters/skill_contacts.h"

#include "engine/scene/scene.h"

#include "core/combat.h"
#include "engine/platform/log.h"

void GetParent::onTriggerEnter(eng::Collider& other) {
    const std::string& own = object().tag();
    const std::string& theirs = other.object().tag();
    if ((own == tag::skillP && theirs == tag::weapon) ||
        (own == tag::skillE && theirs == tag::weaponEnemy))
        object().setParent(&other.object());
}

void checkDontDame::onTriggerEnter(eng::Collider& other) {
    if (side::skillIgnores(object().tag(), other.object().tag())) {
        eng::log::info("yes");
        return;
    }
    startRoutine(switchOff());
}

eng::Routine checkDontDame::switchOff() {
    // The collider stays enabled during this wait, so further contacts can still arrive.
    co_await eng::wait(0.1f);
    if (eng::Collider* own = getComponent<eng::Collider>()) own->setEnabled(false);
}
