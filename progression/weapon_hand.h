#pragma once
/// A fighter's weapon hand as the folders below the weapons module see it: the catalogue
/// holder (`WeaponManager`) hands it records, and its fighter empties it at death. The
/// weapons module's pickers are the hands.
#include <string>

#include "engine/scene/component.h"
#include "progression/weapon.h"

class WeaponHand : public eng::Component {
  public:
    Weapon* weapon = nullptr;  // the record last created in the hand
    std::string idItem;        // catalogue id of the lying weapon last reported by the area

    /// The hand counts as empty from now on: its fighter has died.
    virtual void letGo() = 0;
};
