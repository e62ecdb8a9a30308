#pragma once
/// Putting a catalogue weapon into a fighter's hand: the copy of its template attached to
/// the head, hand or leg by the record's slot, the second-hand piece of a two-handed
/// weapon in the right hand, both with kinematic bodies and the side's tag and layer.
/// Shared by the human fighters' pick-up components and the enemy weapon creator.
#include <string_view>

#include "engine/scene/object.h"
#include "progression/weapon.h"

class WeaponController;

struct EquipPoints {
    eng::Object* head = nullptr;
    eng::Object* hand = nullptr;
    eng::Object* handRight = nullptr;
    eng::Object* leg = nullptr;
};

struct EquipSide {
    std::string_view tag;  // "weapon" or "weaponEnemy"
    int layer = 0;         // 8 or 10
    /// Every collider of both copies becomes a trigger (the enemy creator's way; the held
    /// weapon makes them solid again a second later).
    bool triggers = false;
};

/// The object a slot attaches to, or null for a value outside Head, Hands and Legs.
eng::Object* slotParent(EquipmentSlot slot, const EquipPoints& points);

/// Creates `record`'s weapon (and its second-hand piece) in `scene` as described above and
/// returns the main copy's controller; null, with an error line, when the record's template
/// cannot be found. `DamageWeapon` is set from the record; the caller sets the rest.
WeaponController* equipWeapon(eng::Scene& scene, const Weapon& record, const EquipPoints& points,
                              const EquipSide& side);
