#pragma once
/// Drops a uniformly chosen weapon into the level every 10 seconds: a free copy with a
/// dynamic body that falls and lands as a pick-up.
#include <vector>

#include "engine/scene/reflection.h"

class DropWeaponController : public eng::Component {
    ENG_COMPONENT(DropWeaponController)
  public:
    std::vector<eng::Ref<eng::Object>> weapon;  // weapon templates to choose from
    eng::Ref<eng::Object> trans;                // the spawn point
    eng::Ref<eng::Object> parent;               // where drops are placed in the scene
    float timeDrop = 10;                        // seconds to the next drop

    /// Drops one weapon now; nothing (logged) when there is no template to choose from.
    void CreateWeapon();

    void update() override;

    static void describe(eng::TypeInfo<DropWeaponController>& t);
};
