#pragma once
/// The weapons of the computer enemies, as the enemy side sees them. Weapons sit above the
/// enemies, so the program adds one armory to the scene (`scene.addSystem`) that creates,
/// fires, throws and disarms the real weapons for the enemy's steering and weapon creator;
/// a scene without one has enemies that fight bare-handed.
#include "engine/scene/scene.h"
#include "progression/weapon.h"

/// Where a fighter carries weapons: head, hands and leg.
struct WeaponMounts {
    eng::Object* head = nullptr;
    eng::Object* hand = nullptr;
    eng::Object* handRight = nullptr;
    eng::Object* leg = nullptr;
};

class EnemyArmory : public eng::SceneSystem {
  public:
    /// The scene's armory, or null.
    static EnemyArmory* of(const eng::Scene& scene) { return scene.system<EnemyArmory>(); }

    /// The first weapon on or below `fighter`, or null.
    virtual eng::Component* heldWeapon(const eng::Object& fighter) const = 0;
    /// Creates `record`'s weapon in the enemy's hand as an enemy-side weapon whose colliders
    /// are triggers for its first second; the second-hand piece of a two-handed weapon only
    /// with `secondHand`. Null (logged) when the weapon cannot be made.
    virtual eng::Component* createWeapon(const Weapon& record, const WeaponMounts& mounts,
                                         bool secondHand) = 0;
    /// The damage of one strike and of one skill hit.
    virtual void setDamage(eng::Component& weapon, float damage, float skillDamage) const = 0;
    virtual void fireSkill(eng::Component& weapon) = 0;
    virtual void throwAway(eng::Component& weapon) = 0;
    /// The weapon turns into inert ground that harms nobody.
    virtual void makeInert(eng::Component& weapon) = 0;
};
