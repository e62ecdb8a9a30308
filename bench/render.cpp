// Drawing costs: a busy battle (2,000 sprites and 200 interface elements) through the null
// back end, which measures our own work per frame; and a 1280 x 720 frame through the
// software renderer read back for a screenshot.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

/// `sprites` world pictures spread over the view, 200 interface elements, and with
/// `arena` a full-screen arena picture behind them.
void populate(eng::Scene& scene, int sprites, bool arena = false) {
    auto& cam = scene.createObject("Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>().orthographicSize = 7;
    if (arena) {
        auto& back = scene.createObject("Arena");
        back.transform().setLocal({0, 0, 5}, {}, {1.4f, 1.4f, 1});
        auto& s = back.addComponent<eng::SpriteRenderer>();
        s.sprite = "arenas/1_back";
        s.sortingOrder = -10;
    }
    const char* pictures[] = {"ui/button", "weapons/katana_held", "costumes/7/Head", "bench/none"};
    for (int i = 0; i < sprites; ++i) {
        auto& o = scene.createObject("Sprite");
        const int columns = sprites >= 1000 ? 50 : 20;
        const float dx = 25.0f / columns, dy = 14.0f / ((sprites + columns - 1) / columns);
        o.transform().setLocal({(i % columns) * dx - 12.5f, (i / columns) * dy - 7, (i % 7) * 0.1f},
                               {0, 0, static_cast<float>(i % 360)}, {1, 1, 1});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = pictures[(i / (sprites / 20 + 1)) % 4];
        s.sortingOrder = i % 5;
    }
    auto& canvas = scene.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    for (int i = 0; i < 200; ++i) {
        auto& o = scene.createObject("Element", &canvas);
        auto& r = o.addComponent<eng::RectTransform>();
        r.anchoredPosition = {(i % 20) * 90.0f - 900, (i / 20) * 100.0f - 450};
        r.sizeDelta = {80, 60};
        if (i % 4 == 0) {
            auto& t = o.addComponent<eng::Text>();
            t.text = "Label " + std::to_string(i);
            t.fontSize = 24;
        } else {
            auto& img = o.addComponent<eng::Image>();
            img.sprite = i % 2 ? "ui/button" : "";
            img.imageType = i % 3 == 0 ? eng::Image::Type::Filled : eng::Image::Type::Sliced;
            img.fillMethod = eng::Image::FillMethod::Radial360;
            img.setFillAmount(0.6f);
        }
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double millisPerFrame(eng::Scene& scene, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) scene.frame(1.0f / 60);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    // `--only null` or `--only software` runs one half (for profiling).
    const std::string only = argc > 2 && std::string(argv[1]) == "--only" ? argv[2] : "";
    eng::log::LogCapture quiet;  // missing pictures are expected when the art is not built
    if (only.empty() || only == "null") {
        eng::App app;
        const char* args[] = {"bench", "--headless"};
        app.parse(2, args);
        eng::installPresentation(app);
        populate(app.scene(), 2000);
        millisPerFrame(app.scene(), 20);  // warm the caches
        // The scene's own frame cost without drawing, measured alongside, is taken off.
        // The machine is shared: each figure is the median of several rounds.
        std::vector<double> drawnRounds, bareRounds;
        for (int round = 0; round < 7; ++round) {
            app.presentation()->render->drawEveryFrame = true;
            drawnRounds.push_back(millisPerFrame(app.scene(), 100));
            app.presentation()->render->drawEveryFrame = false;
            bareRounds.push_back(millisPerFrame(app.scene(), 100));
        }
        app.presentation()->render->drawEveryFrame = true;
        const double drawn = median(drawnRounds), bare = median(bareRounds);
        std::printf("bench null_frame_2000_sprites_200_ui: %.3f ms\n", drawn - bare);
        std::printf("bench null_frame_total: %.3f ms\n", drawn);
    }
    if (only.empty() || only == "software") {
        // A battle-sized frame (the arena, 300 pictures, the interface), then the same
        // crowd of 2,000 pictures as above.
        struct Case {
            const char* name;
            int sprites;
            bool arena;
        };
        for (Case c : {Case{"software_screenshot_1280x720_battle", 300, true},
                       Case{"software_screenshot_1280x720_2000_sprites", 2000, false}}) {
            eng::App app;
            const char* args[] = {"bench", "--headless", "--screenshot", "/tmp/ragbrawl_bench.png"};
            app.parse(4, args);
            eng::installPresentation(app);
            populate(app.scene(), c.sprites, c.arena);
            app.scene().frame(1.0f / 60);
            std::vector<uint8_t> px;
            eng::Size size;
            app.presentation()->render->capture(px, size);  // warm the caches
            const int n = 10;
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) app.presentation()->render->capture(px, size);
            const auto t1 = std::chrono::steady_clock::now();
            std::printf("bench %s: %.2f ms\n", c.name,
                        std::chrono::duration<double, std::milli>(t1 - t0).count() / n);
        }
    }
    return 0;
}
