#pragma once
/// The power store: every power-up record, whose owned counts are saved in the power file.
/// Only the records and their file are here so far; the store's buttons and panel build on
/// them.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/power.h"
#include "progression/saved_screen.h"

class PowerUI : public SavedScreen {
    ENG_COMPONENT(PowerUI)
  public:
    std::vector<Power*> power;  ///< all power-up records

    /// Applies the power file.
    void start() override;

    /// Writes the power file; false (logged) when it could not be written.
    bool SaveData();
    bool saveFile() override { return SaveData(); }
    /// Copies the owned counts from the power file into the records by id; silently
    /// nothing when there is no file.
    void LoadData();

    static void describe(eng::TypeInfo<PowerUI>& t);
};
