#include "modes/star_controller.h"

#include <algorithm>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "progression/save_system.h"

void test::describe(eng::StructInfo<test>& s) {
    s.field("Star", &test::Star);
}

void StarController::awake() {
    LoadStar();
}

void StarController::start() {
    LoadStar();
}

void StarController::LoadStar() {
    if (!SaveSystem::exists<StarData>()) return;
    std::optional<StarData> data = SaveSystem::loadStar();
    if (!data) return;
    const size_t n = std::min(data->Star.size(), Phase.size());
    for (size_t i = 0; i < n; ++i) Phase[i].Star = data->Star[i];
    if (data->Star.size() < Phase.size()) {
        // Keep the short file for inspection, and write a whole one at once so that the
        // ratings just applied survive a run that never saves stars.
        const std::string file = SaveSystem::path<StarData>();
        const bool moved = eng::files::moveAside(file);
        eng::log::error("Save file " + file + " holds " + std::to_string(data->Star.size()) +
                        " star ratings for " + std::to_string(Phase.size()) + " levels" +
                        (moved ? "; moved aside as " + file + ".corrupt" : ""));
        if (moved) SaveStar();
    }
}

bool StarController::SaveStar() {
    return SaveSystem::SaveStar(*this);
}

void StarController::describe(eng::TypeInfo<StarController>& t) {
    t.field("Phase", &StarController::Phase).field("sumMapClear", &StarController::sumMapClear);
}
