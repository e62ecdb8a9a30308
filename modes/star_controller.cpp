/*
 * Keeps each level's rating in step between the star file, the list entry and the level button.
 * LoadStar pushes the file's values into entries and buttons, check pulls the buttons' values back
 * into the entries every frame, and SaveStar writes the entries out. Apart from that, it switches
 * the tier panels and reports the number of cleared levels when that number changes.
 */
#include "modes/star_controller.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "modes/phase.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"

void test::describe(eng::StructInfo<test>& s) {
    s.field("Star", &test::Star).field("phase", &test::phase);
}

void StarController::awake() {
    LoadStar();
}

void StarController::start() {
    LoadStar();
    OnBeginner();
}

void StarController::update() {
    check();
}

void StarController::check() {
    // The button is the source here: a rating written only to an entry is overwritten in the next
    // frame, while an entry without a button keeps its own.
    for (test& entry : Phase)
        if (entry.phase) entry.Star = entry.phase->IsStar;
}

void StarController::LoadStar() {
    if (!SaveSystem::exists<StarData>()) return;
    std::optional<StarData> data = SaveSystem::loadStar();
    if (!data) return;
    // Only the common part is applied. With 10 levels, a file of 8 ratings leaves the last two
    // entries as they were, and a file of 12 has its last four ignored.
    const size_t n = std::min(data->Star.size(), Phase.size());
    for (size_t i = 0; i < n; ++i) {
        Phase[i].Star = data->Star[i];
        if (Phase[i].phase) Phase[i].phase->IsStar = data->Star[i];
    }
    if (data->Star.size() < Phase.size()) {
        // Keep the short file for inspection, and write a whole one at once so that the
        // ratings just applied survive a run that never saves stars.
        const std::string file = SaveSystem::path<StarData>();
        const bool moved = SaveSystem::setAside(file, "holds " + std::to_string(data->Star.size()) +
                                                          " star ratings for " +
                                                          std::to_string(Phase.size()) + " levels");
        // Writing only after a successful move keeps the short file from being overwritten when it
        // could not be set aside.
        if (moved) SaveStar();
    }
}

bool StarController::SaveStar() {
    std::vector<int32_t> ratings;
    ratings.reserve(Phase.size());
    // Ratings come from the entries, so a button's new rating is saved only once check has copied
    // it.
    for (const test& level : Phase) ratings.push_back(level.Star);
    return SaveSystem::SaveStar(StarData(std::move(ratings)));
}

void StarController::showTier(int tier) {
    // The order of both arrays defines the tier numbers, so a panel and its dot must share an
    // index. A number outside 0 to 4 hides the five panels and dims the five dots.
    const eng::Ref<eng::Object>* panels[] = {&Beginner, &Inter, &Advan, &Exper, &Master};
    eng::Image* dots[] = {dot1.get(), dot2.get(), dot3.get(), dot4.get(), dot5.get()};
    for (int i = 0; i < 5; ++i) {
        if (*panels[i]) (*panels[i])->setActive(i == tier);
        if (dots[i]) dots[i]->color = {255, 255, 255, i == tier ? 1.0f : 0.47f};
    }
}

void StarController::testAllMapClear() {
    const auto count = static_cast<int32_t>(std::count_if(
        Phase.begin(), Phase.end(), [](const test& e) { return e.phase && e.phase->checkClear; }));
    // RefereeScreens calls this every frame while the level is won; this test limits the saving,
    // the message and the log line to a changed count.
    if (count == sumMapClear) return;
    // Stored before the message goes out, so a receiver that reads the preference finds the new
    // count.
    eng::Preferences().setInt(prefkey::level, count);
    if (AllWeapon) AllWeapon->sendMessage("CheckWeaponByLevel");
    eng::log::info("Number map Clear :" + std::to_string(count));
    sumMapClear = count;
}

void StarController::describe(eng::TypeInfo<StarController>& t) {
    t.field("Phase", &StarController::Phase)
        .ref("Beginner", &StarController::Beginner)
        .ref("Inter", &StarController::Inter)
        .ref("Advan", &StarController::Advan)
        .ref("Exper", &StarController::Exper)
        .ref("Master", &StarController::Master)
        .ref("dot1", &StarController::dot1)
        .ref("dot2", &StarController::dot2)
        .ref("dot3", &StarController::dot3)
        .ref("dot4", &StarController::dot4)
        .ref("dot5", &StarController::dot5)
        .field("sumMapClear", &StarController::sumMapClear)
        .ref("AllWeapon", &StarController::AllWeapon)
        .message("OnBeginner", &StarController::OnBeginner)
        .message("Intermediate", &StarController::Intermediate)
        .message("Advance", &StarController::Advance)
        .message("Expert", &StarController::Expert)
        .message("Master_", &StarController::Master_);
}
