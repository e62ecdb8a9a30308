#include "shop/power_ui.h"

#include "progression/record_codec.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"

void PowerUI::start() {
    LoadData();
}

bool PowerUI::SaveData() {
    return SaveSystem::SavePower(*this);
}

void PowerUI::LoadData() {
    if (!SaveSystem::exists<PowerData>()) return;
    if (std::optional<PowerData> data = SaveSystem::LoadPower()) applyPowerData(*data, power);
}

void PowerUI::describe(eng::TypeInfo<PowerUI>& t) {
    t.field("power", &PowerUI::power);
}
