// The quest screen: copying its template onto a canvas, applying the quest file, building
// one row per quest and laying it out, as `--screen quests` does when it opens.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "shop/quest_button_ui.h"
#include "shop/quest_controller_ui.h"

int main() {
    eng::log::setInfoToStderr(false);
    GameContent content;
    if (std::string error = content.load(contentFolder()); !error.empty()) {
        std::fprintf(stderr, "bench quests: %s\n", error.c_str());
        return 1;
    }
    const eng::Object* screen = content.templates->find("screens/quests");
    char pattern[] = "/var/tmp/ragbrawl-bench-quests-XXXXXX";
    if (!screen || !mkdtemp(pattern) || !eng::setDataFolder(pattern)) return 1;

    // Progress from earlier play, so that each build also reads and applies the quest file.
    QuestControllerUI progress;
    progress.quest = content.catalogue->quests();
    for (Quest* q : progress.quest) q->number = q->numberMax / 2;
    if (!progress.SaveQuest()) return 1;

    std::vector<double> times;
    size_t rows = 0;
    for (int run = 0; run < 200; ++run) {
        eng::Scene scene;
        auto& ui = scene.addSystem<eng::UISystem>(scene);
        ui.setScreenSize({1280, 720});
        eng::Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        const auto start = std::chrono::steady_clock::now();
        scene.instantiate(*screen, &canvas);
        scene.frame(1.0f / 60);  // the screen starts: quest file applied, rows built
        ui.layout();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        rows = scene.findObjectsOfType<QuestButtonUI>().size();
    }
    std::sort(times.begin(), times.end());
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (rows == 0) {
        std::fprintf(stderr, "bench quests: the screen built no rows\n");
        return 1;
    }
    std::printf("bench quests_screen_build: %.3f ms\n", times[times.size() / 2]);
    std::printf("bench quests_screen_build_worst: %.3f ms\n", times.back());
    return 0;
}
