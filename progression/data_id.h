#pragma once
/// A weapon id carried by a button: the weapon store's info panel writes the shown
/// weapon's id here, and the store's actions act on that weapon.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

class dataID : public eng::Component {
    ENG_COMPONENT(dataID)
  public:
    std::string id;

    static void describe(eng::TypeInfo<dataID>& t);
};
