#pragma once
/// Lays the costume balance table (the text resource "CotsumesDataNew") over the costume
/// pool when it starts, after every save file is loaded: for each row, the costume of
/// that id takes its name, maximum HP, price, wheel weight and unlock level, and its HP is
/// kept within the row's base and maximum (a costume below the base gets the base; an
/// upgrade bought in an earlier run stays). Then the costume file is saved and reloaded,
/// so that a first run writes it. Costumes without a row keep their values; a line the
/// table reader skips does not stop the start.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/cotsume_from.h"

class ControllerSystemSkins;
class LoadData;

class LoadCotsumeEx : public eng::Component {
    ENG_COMPONENT(LoadCotsumeEx)
  public:
    eng::Ref<LoadData> loadData;
    eng::Ref<ControllerSystemSkins> controllerSkin;
    std::vector<CotsumeFrom> Cotsumes;  ///< the table's rows, filled when it starts

    void start() override;

    static void describe(eng::TypeInfo<LoadCotsumeEx>& t);
};
