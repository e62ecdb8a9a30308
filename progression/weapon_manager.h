#pragma once
/// The scene's holder of the weapon catalogue: fighters, enemy weapon creation, battle
/// controllers and the lucky wheel read `weaponItem`.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/weapon.h"

class WeaponManager : public eng::Component {
    ENG_COMPONENT(WeaponManager)
  public:
    std::vector<Weapon*> weaponItem;  ///< all weapons, in catalogue order
    std::vector<Weapon*> testWeapon;  ///< empty at construction

    static void describe(eng::TypeInfo<WeaponManager>& t);
};
