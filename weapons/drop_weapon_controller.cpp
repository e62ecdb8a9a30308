/*
 * Counts down in update() and, whenever the time runs out, copies one randomly picked template to
 * the spawn point, gives it a dynamic body and marks it as a lying weapon by tag and layer. The
 * first wait comes from the timeDrop field, later ones from the constant below.
 */
#include "weapons/drop_weapon_controller.h"

#include <string>

#include "core/combat.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"

namespace {
constexpr float kDropInterval = 10;
}

void DropWeaponController::update() {
    timeDrop -= scene().time().deltaTime;
    if (timeDrop <= 0) {
        CreateWeapon();
        // Set afresh, not added to, so any overshoot is dropped: from -0.02 the next wait is 10 s,
        // not 9.98. This also happens when nothing was dropped, so an empty list logs once per
        // interval and not every frame.
        timeDrop = kDropInterval;
    }
}

void DropWeaponController::CreateWeapon() {
    if (weapon.empty()) {
        eng::log::error("No weapon to drop: " + object().path());
        return;
    }
    const eng::Object* chosen =
        weapon[eng::random().range(0, static_cast<int>(weapon.size()))].get();
    // An unset entry in the list skips this drop without a log.
    if (!chosen) return;
    const eng::Transform& at = trans ? trans->transform() : transform();
    eng::Object& drop =
        scene().instantiate(*chosen, at.position(), {0, 0, at.angle()}, parent.get());
    auto* body = drop.getComponent<eng::Rigidbody2D>();
    if (!body) body = &drop.addComponent<eng::Rigidbody2D>();
    body->setBodyType(eng::BodyType::Dynamic);
    drop.setTag(std::string(tag::unweapon));
    drop.setLayer(layer::weaponLying);
}

void DropWeaponController::describe(eng::TypeInfo<DropWeaponController>& t) {
    t.field("weapon", &DropWeaponController::weapon)
        .ref("trans", &DropWeaponController::trans)
        .ref("parent", &DropWeaponController::parent)
        .field("timeDrop", &DropWeaponController::timeDrop);
}
