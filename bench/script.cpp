// Scripts of button presses played headless: wall time per 100 frames.
//   - 100 presses on a list screen of ten rows (picture, texts, claim button), built here;
//   - 100 presses on the shipped quest screen: runs of `--screen quests` with every quest
//     finished, each pressing every row's claim once, until 100 presses are played.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/app/screens.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content.h"
#include "game/services.h"
#include "progression/catalogue.h"
#include "progression/quest.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 10;
constexpr int kPresses = 100;

// Returns the new object rather than its transform, so callers can chain addComponent or use it as
// the next parent.
eng::Object& rect(eng::Scene& s, const std::string& name, eng::Object& parent, eng::Vec2 at,
                  eng::Vec2 size) {
    eng::Object& o = s.createObject(name, &parent);
    auto& r = o.addComponent<eng::RectTransform>();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return o;
}

// The object names matter: listScreen's script finds buttons by the path /Canvas/List/Row0/Claim
// and so on. The listeners keep a reference to claims, which must therefore outlive every press.
void buildList(eng::Scene& s, int& claims) {
    eng::Object& canvas = s.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& list = rect(s, "List", canvas, {0, 0}, {1600, 1000});
    list.addComponent<eng::Image>();
    for (int i = 0; i < kRows; ++i) {
        // Centres run from 450 for row 0 down to -450 for row 9. Rows 90 high at steps of 100
        // leave gaps of 10.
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

// Running totals: play adds to ms and frames, so several runs can share one Timed, while the
// screen functions set presses.
struct Timed {
    double ms = 0;
    uint64_t frames = 0;
    int presses = 0;
};

// The process id keeps simultaneous benchmarks from sharing a script. The temporary stream closes
// at the end of its statement, so the text is on disk before the app opens it. The caller removes
// the file.
std::string writeScript(const std::string& name, const std::string& text) {
    const std::string file = "/tmp/ragbrawl_bench_" + name + "_" + std::to_string(getpid()) + ".script";
    std::ofstream(file) << text;
    return file;
}

/// Runs the app on `file` and adds its wall time and frames; false when the script failed.
bool play(eng::App& app, Timed& t, const eng::log::LogCapture& log) {
    const auto t0 = Clock::now();
    const int code = app.run();
    t.ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Adds the app's whole frame count, so each call needs a fresh app; playing one twice would
    // count its earlier frames again.
    t.frames += app.scene().time().frameCount;
    if (code == 0) return true;
    std::fprintf(stderr, "the script failed: %s\n",
                 log.lines().empty() ? "" : log.lines().back().text.c_str());
    return false;
}

bool listScreen(Timed& t, const eng::log::LogCapture& log) {
    std::string text;
    // The remainder cycles through the rows: presses 0, 10, 20 and so on hit Row0, giving each row
    // ten presses.
    for (int i = 0; i < kPresses; ++i) text += "press /Canvas/List/Row" + std::to_string(i % kRows) + "/Claim\n";
    // "Win 10 battles" is the description of the last row, Row9, since buildList numbers its texts
    // from one.
    const std::string file = writeScript("list", text + "expect text \"Win 10 battles\"\n");
    eng::App app;
    const char* args[] = {"bench", "--headless", "--script", file.c_str()};
    // Here -1 means that parsing left the app to be run; any other result counts as failure.
    if (app.parse(4, args) != -1) return false;
    eng::installPresentation(app);
    int claims = 0;
    buildList(app.scene(), claims);
    // The listener count must match too, so a press that reached no button fails the benchmark
    // even if the script ended with code 0.
    const bool ok = play(app, t, log) && claims == kPresses;
    t.presses = claims;
    std::remove(file.c_str());
    return ok;
}

// Repeats fresh runs until the presses add up to 100. With 40 quests, for example, three runs
// would play 40, 40 and 20.
bool questScreen(Timed& t, const eng::log::LogCapture& log) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("ragbrawl_bench_quest_data_" + std::to_string(getpid()));
    bool ok = true;
    while (ok && t.presses < kPresses) {
        fs::remove_all(data);  // each run starts without claims
        fs::create_directories(data);
        // Set before content and app exist, so the run works in the emptied folder and not in the
        // player's own data.
        eng::setDataFolder(data.string());
        // Loaded anew for each run and declared before the app, so it is destroyed after the app
        // that uses it.
        GameContent content;
        if (std::string e = content.load(contentFolder()); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            return false;
        }
        std::string text = "wait 2 frames\n";  // the rows are built, then see their quest done
        int presses = 0;
        for (Quest* q : content.catalogue->quests()) {
            // Counts earlier runs as well, which cuts the last script short at exactly 100.
            if (t.presses + presses == kPresses) break;
            // Raises progress to the goal in the loaded catalogue, before the screen opens, so
            // that the row's claim can be pressed.
            q->number = q->numberMax;
            text += "press /Canvas/Quests/Panel/List/Quest" + q->id + "/Claim\n";
            ++presses;
        }
        const std::string file = writeScript("quests", text);
        eng::App app;
        const char* args[] = {"bench", "--headless", "--script", file.c_str()};
        ok = app.parse(4, args) == -1;
        if (ok) {
            installServices(app, content);
            // openScreen returns an error text, empty on success; the script is played only then.
            ok = eng::openScreen(app.scene(), *content.templates, "quests").empty() && play(app, t, log);
        }
        // Counts the presses written to the script, relying on play to report a failed one; after
        // a failure the loop ends anyway.
        t.presses += presses;
        std::remove(file.c_str());
    }
    // The folder setting is put back before the directory it names is deleted.
    eng::resetDataFolder();
    fs::remove_all(data);
    return ok;
}

}  // namespace

int main() {
    eng::log::LogCapture quiet;
    Timed list, quests;
    // A failed list screen skips the quest screen, and no figures are printed unless both succeed.
    if (!listScreen(list, quiet) || !questScreen(quests, quiet)) return 1;
    for (auto [name, t] : {std::pair{"list_screen", list}, std::pair{"quest_screen", quests}}) {
        std::printf("bench script_%s_%d_presses_wall: %.2f ms over %llu frames\n", name, t.presses,
                    t.ms, static_cast<unsigned long long>(t.frames));
        // Total time over total frames, scaled to 100: 45 ms over 300 frames would print 15.00.
        std::printf("bench script_%s_wall_per_100_frames: %.2f ms (goal under 100)\n", name,
                    t.ms / static_cast<double>(t.frames) * 100);
    }
    return 0;
}
