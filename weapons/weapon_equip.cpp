/*
 * Turns a weapon record into live objects on a fighter. The main template is looked up first, then
 * the optional second piece is built, posed and linked, and the main copy is attached last. Both
 * copies pass through the same marking step, so they agree on side.
 */
#include "weapons/weapon_equip.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"

namespace {

// Tag and layer go on the root object alone, while the trigger switch reaches colliders throughout
// its children.
void markSide(eng::Object& o, const EquipSide& side) {
    if (auto* body = o.getComponent<eng::Rigidbody2D>())
        body->setBodyType(eng::BodyType::Kinematic);
    o.setTag(std::string(side.tag));
    o.setLayer(side.layer);
    if (side.triggers)
        for (eng::Collider* c : o.getComponentsInChildren<eng::Collider>(true))
            c->setIsTrigger(true);
}

}  // namespace

// Null also comes back when the matching point was left unset; equipWeapon then leaves the weapon
// without a parent.
eng::Object* slotParent(EquipmentSlot slot, const EquipPoints& points) {
    switch (slot) {
        case EquipmentSlot::Head:
            return points.head;
        case EquipmentSlot::Hands:
            return points.hand;
        case EquipmentSlot::Legs:
            return points.leg;
    }
    return nullptr;
}

WeaponController* equipWeapon(eng::Scene& scene, const Weapon& record, const EquipPoints& points,
                              const EquipSide& side) {
    const eng::Object* prefab = TemplateSource::find(scene, record.weaponPrefab);
    if (!prefab) return nullptr;
    eng::Object& main = scene.instantiate(*prefab, record.position, {0, 0, 0});
    auto* controller = main.getComponent<WeaponController>();

    if (record.checkTwoHands) {
        if (const eng::Object* piece = TemplateSource::find(scene, record.weaponPrefabClone)) {
            eng::Object& second = scene.instantiate(*piece, record.position, {0, 0, 0});
            second.setParent(points.handRight);
            second.transform().setLocal(record.position2, record.rotation2, record.Scale2);
            markSide(second, side);
            // The piece hangs from the right hand, not from the main weapon, so this reference
            // ties the two together.
            if (controller) controller->rightHands = second.getComponent<CloneWeaponController>();
        }
    }

    if (eng::Object* parent = slotParent(record.equipSlots, points)) main.setParent(parent);
    // Set after parenting, so the record's pose is relative to the slot object.
    main.transform().setLocal(record.position, record.rotation, record.Scale);
    markSide(main, side);

    if (controller)
        controller->DamageWeapon = record.damage;
    else
        eng::log::error("Weapon template without a WeaponController: " + record.weaponPrefab);
    return controller;
}
