#pragma once
/// The scene's holder of the costume catalogue (enemy costumes, the wheel's costume draw,
/// the start-up balance table) and of the worn costume's hit points for the two-player mode.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/cotsume.h"

class ControllerSystemSkins : public eng::Component {
    ENG_COMPONENT(ControllerSystemSkins)
  public:
    std::vector<Cotsume*> cotsume;  ///< all costumes, in catalogue order
    int32_t hpForPVP = 0;

    /// `hpForPVP` becomes the HP of the last worn costume in array order; unchanged when
    /// none is worn.
    void start() override;

    static void describe(eng::TypeInfo<ControllerSystemSkins>& t);
};
