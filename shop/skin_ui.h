#pragma once
/// The costume store: every costume record in store order, saved in the costume file, and
/// the costume the player's fighter is dressed in. Only the records, their file and the
/// worn costume are here so far; the store's buttons and preview build on them.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/cotsume.h"

class CotsumeController;

class SkinUI : public eng::Component {
    ENG_COMPONENT(SkinUI)
  public:
    std::vector<Cotsume*> cotsume;  ///< all costume records, in store order
    /// The costume the player's fighter wears (what its costume applier is given).
    Cotsume* controllerCotsume = nullptr;
    /// The player's costume applier, when a fighter is there: it is given the worn costume.
    eng::Ref<CotsumeController> controller;

    /// Applies the costume file, with the automatic equip.
    void start() override;

    /// Writes the costume file; false (logged) when it could not be written.
    bool SaveSkin();
    /// Copies owned, worn and HP from the costume file into the records by id, then
    /// equips automatically; silently nothing when there is no file.
    void LoadSkin();
    /// The player's costume (and the applier's) becomes the last costume in array order that
    /// is both owned and worn; unchanged when none is.
    void AutoEquipSkin();
    /// Every costume loses owned and worn (upgraded HP stays); save; reload.
    void Reset();

    static void describe(eng::TypeInfo<SkinUI>& t);
};
