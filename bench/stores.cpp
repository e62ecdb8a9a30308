// The store and the wheel: opening the store with all its pages built (50 weapons, 60
// costumes, the power-ups), one frame of the wheel while it spins, and the frame it lands
// in (which pays the prize and writes its save file).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/content.h"
#include "shop/button_store_ui.h"
#include "shop/cotsume_store.h"
#include "shop/lucky_spin_controller.h"
#include "shop/power_ui.h"
#include "shop/store_ui.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Screen {
    eng::Scene scene;
    eng::UISystem* ui = nullptr;
    eng::Object* root = nullptr;
    Screen(const eng::Object& screen) {
        ui = &scene.addSystem<eng::UISystem>(scene);
        ui->setScreenSize({1280, 720});
        eng::Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        root = &scene.instantiate(screen, &canvas);
    }
};

double median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    eng::log::setInfoToStderr(false);
    GameContent content;
    if (std::string error = content.load(contentFolder()); !error.empty()) {
        std::fprintf(stderr, "bench stores: %s\n", error.c_str());
        return 1;
    }
    const eng::Object* store = content.templates->find("screens/store");
    const eng::Object* wheel = content.templates->find("screens/wheel");
    char pattern[] = "/var/tmp/ragbrawl-bench-stores-XXXXXX";
    if (!store || !wheel || !mkdtemp(pattern) || !eng::setDataFolder(pattern)) return 1;

    std::vector<double> open;
    size_t items = 0;
    for (int run = 0; run < 50; ++run) {
        const auto start = Clock::now();
        Screen s(*store);
        s.scene.frame(1.0f / 60);  // the weapon page starts and builds its buttons
        auto* tabs = s.root->getComponent<StoreUI>();
        tabs->Skins();  // the costume page starts on its first frame shown
        s.scene.frame(1.0f / 60);
        tabs->Power();
        s.scene.frame(1.0f / 60);
        s.ui->layout();
        open.push_back(ms(start));
        // The buttons built from records (the templates they are copied from do not count).
        items = 0;
        for (auto* b : s.scene.findObjectsOfType<ButtonStoreUI>(true)) items += b->weapon != nullptr;
        for (auto* b : s.scene.findObjectsOfType<ButtonSkinUI>(true)) items += b->cotsume != nullptr;
        for (auto* b : s.scene.findObjectsOfType<ButtonPowUI>(true)) items += !b->idPow.empty();
    }

    std::vector<double> spinFrames, landingFrames;
    {
        Screen s(*wheel);
        s.scene.frame(1.0f / 60);
        auto* w = s.root->getComponent<LuckySpinController>();
        for (int turn = 0; turn < 20; ++turn) {
            w->CurrentCoinsAmount = 1000;
            w->TurnWheel();
            while (w->isStarted) {
                const auto start = Clock::now();
                s.scene.frame(1.0f / 60);
                // The landing frame pays the prize and writes its save file: apart.
                (w->isStarted ? spinFrames : landingFrames).push_back(ms(start));
            }
            w->HideReward();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (items < 110) {
        std::fprintf(stderr, "bench stores: the store built %zu items\n", items);
        return 1;
    }
    std::printf("bench stores_open_%zu_items: %.3f ms\n", items, median(open));
    std::printf("bench stores_open_worst: %.3f ms\n", open.back());
    std::printf("bench wheel_spin_frame: %.4f ms\n", median(spinFrames));
    std::printf("bench wheel_spin_frame_worst: %.4f ms\n", spinFrames.back());
    std::printf("bench wheel_landing_frame: %.3f ms\n", median(landingFrames));
    return 0;
}
