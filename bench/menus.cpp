// The game's start and its screen switches: the program from its start to its first drawn
// home frame (all content, the saves and every screen loaded; a headless run that draws
// one frame and writes it to a picture), the game scene made from its template with its
// first frame, and one switch between screens with the frame that follows it.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_system.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/game_scene.h"
#include "game/levels.h"
#include "modes/menus/setting_home_ui.h"
#include "modes/menus/setting_menu_ui.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    eng::log::setInfoToStderr(false);
    char pattern[] = "/var/tmp/ragbrawl-bench-menus-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string data = pattern;

    if (argc > 1) {
        const std::string shot = data + "/home.png";
        const std::string cmd = std::string(argv[1]) + " --headless --frames 1 --data-dir " + data +
                                " --screenshot " + shot + " >/dev/null 2>&1";
        std::vector<double> start;
        for (int run = 0; run < 7; ++run) {
            const auto t = Clock::now();
            if (std::system(cmd.c_str()) != 0) {
                std::fprintf(stderr, "bench menus: %s failed\n", cmd.c_str());
                return 1;
            }
            start.push_back(ms(t));
        }
        // The fastest run: other work on the machine only ever slows a start down.
        std::printf("bench menus start to the first drawn home frame: %.1f ms\n",
                    *std::min_element(start.begin(), start.end()));
    }

    GameContent content;
    if (std::string error = content.load(contentFolder()); !error.empty()) {
        std::fprintf(stderr, "bench menus: %s\n", error.c_str());
        return 1;
    }
    LevelTable levels;
    if (std::string error = readLevelTable(levelTableFile(contentFolder()), *content.catalogue,
                                           *content.templates, levels);
        !error.empty() || !addLevelTemplates(content, levels).empty() || !eng::setDataFolder(data))
        return 1;

    // The game scene made from its template, with its first frame laid out.
    std::vector<double> build;
    for (int run = 0; run < 20; ++run) {
        const auto t = Clock::now();
        eng::Scene fresh;
        fresh.addSystem<eng::UISystem>(fresh).setScreenSize({1280, 720});
        std::string error;
        if (!placeGame(fresh, *content.templates, error)) {
            std::fprintf(stderr, "bench menus: %s\n", error.c_str());
            return 1;
        }
        fresh.frame(1.0f / 60);
        fresh.system<eng::UISystem>()->layout();
        build.push_back(ms(t));
    }
    std::printf("bench menus game scene and its first frame: %.1f ms\n", median(build));

    eng::Scene scene;
    auto& ui = scene.addSystem<eng::UISystem>(scene);
    ui.setScreenSize({1280, 720});
    std::string error;
    eng::Object& menu = *placeGame(scene, *content.templates, error);
    scene.frame(1.0f / 60);
    auto& top = *menu.getComponent<SettingMenuUI>();
    auto& home = *menu.getComponent<SettingHomeUI>();

    // Each switch, with the frame and the layout that show it.
    std::vector<double> switches;
    for (int run = 0; run < 200; ++run) {
        const auto t = Clock::now();
        switch (run % 4) {
            case 0: top.GamePlayUI(); break;
            case 1: top.Home(); break;
            case 2: home.QuestUI(); break;
            case 3: home.backHome(); break;
        }
        scene.frame(1.0f / 60);
        ui.layout();
        switches.push_back(ms(t));
    }
    std::printf("bench menus screen switch: %.3f ms\n", median(switches));
    eng::resetDataFolder();
    return 0;
}
