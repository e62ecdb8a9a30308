// A script of 100 button presses on a list screen (ten rows of picture, texts and a claim
// button, like a quest list), headless: wall time per 100 frames.
#include <chrono>
#include <cstdio>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 10;
constexpr int kPresses = 100;

eng::Object& rect(eng::Scene& s, const std::string& name, eng::Object& parent, eng::Vec2 at,
                  eng::Vec2 size) {
    eng::Object& o = s.createObject(name, &parent);
    auto& r = o.addComponent<eng::RectTransform>();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return o;
}

void buildList(eng::Scene& s, int& claims) {
    eng::Object& canvas = s.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& list = rect(s, "List", canvas, {0, 0}, {1600, 1000});
    list.addComponent<eng::Image>();
    for (int i = 0; i < kRows; ++i) {
        eng::Object& row = rect(s, "Row" + std::to_string(i), list, {0, 450 - 100.0f * i}, {1500, 90});
        row.addComponent<eng::Image>();
        rect(s, "Icon", row, {-680, 0}, {80, 80}).addComponent<eng::Image>();
        rect(s, "Description", row, {-200, 0}, {700, 80}).addComponent<eng::Text>().text =
            "Win " + std::to_string(i + 1) + " battles";
        rect(s, "Progress", row, {300, 0}, {200, 80}).addComponent<eng::Text>().text = "0/5";
        eng::Object& claim = rect(s, "Claim", row, {600, 0}, {220, 80});
        claim.addComponent<eng::Image>();
        rect(s, "Label", claim, {0, 0}, {220, 80}).addComponent<eng::Text>().text = "Claim";
        claim.addComponent<eng::Button>().addListener([&claims] { ++claims; });
    }
}

}  // namespace

int main() {
    eng::log::LogCapture quiet;
    const std::string file = "/tmp/ragbrawl_bench_script_" + std::to_string(getpid()) + ".script";
    {
        std::ofstream out(file);
        for (int i = 0; i < kPresses; ++i) out << "press /Canvas/List/Row" << i % kRows << "/Claim\n";
        out << "expect text \"Win 10 battles\"\n";
    }
    eng::App app;
    const char* args[] = {"bench", "--headless", "--script", file.c_str()};
    if (app.parse(4, args) != -1) return 1;
    eng::installPresentation(app);
    int claims = 0;
    buildList(app.scene(), claims);
    const auto t0 = Clock::now();
    const int code = app.run();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    std::remove(file.c_str());
    if (code != 0 || claims != kPresses) {
        std::fprintf(stderr, "the script failed (%d claims): %s\n", claims,
                     quiet.lines().empty() ? "" : quiet.lines().back().text.c_str());
        return 1;
    }
    const double frames = static_cast<double>(app.scene().time().frameCount);
    std::printf("bench script_100_presses_wall: %.2f ms\n", ms);
    std::printf("bench script_wall_per_100_frames: %.2f ms (goal under 100)\n", ms / frames * 100);
    return 0;
}
