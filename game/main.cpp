// Ragbrawl: the program. Declares the game's options, loads the content, builds the
// scene and runs the loop.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/app/app.h"
#include "engine/platform/ads.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_resource.h"
#include "game/content.h"
#include "game/sandbox.h"
#include "game/services.h"
#include "progression/catalogue.h"
#include "progression/save_transfer.h"

int main(int argc, char** argv) {
    eng::App app;
    app.commandLine()
        .flag("--check-content", "load and validate all content, print a line per kind")
        .option("--content", "DIR",
                "read the authored content from DIR (default: the shipped content/)")
        .flag("--sandbox",
              "the arena with the player's fighter and one enemy (headless: on autopilot)")
        .option("--enemies", "N", "with --sandbox: place N enemy fighters (1 to 50, default 1)")
        .option("--weapon", "ID", "with --sandbox: the player starts holding weapon ID")
        .flag("--demo", "the sandbox on autopilot (what `make run` shows without a display)")
        .flag("--empty-scene", "start with nothing in the scene (start-up measurements)")
        .flag("--report", "end with a one-line JSON summary of the run")
        .option("--ads-outcome", "NAME",
                "headless rewarded videos: always, never or alternate watched")
        .option("--export-saves", "DIR",
                "write the six save files of the current progress into DIR")
        .option("--import-saves", "DIR", "check the save files in DIR and install the valid ones");
    if (int code = app.parse(argc, argv); code >= 0) return code;

    const std::filesystem::path folder = app.options().value("--content", contentFolder().string());
    eng::TextResource::setContentRoot(folder.string());
    GameContent content;
    if (std::string error = content.load(folder); !error.empty()) {
        std::fprintf(stderr, "ragbrawl: content error: %s\n", error.c_str());
        return 1;
    }
    if (app.options().has("--ads-outcome")) {
        content.ads.headlessOutcome = app.options().value("--ads-outcome");
        if (!eng::Ads::outcomeFromName(content.ads.headlessOutcome)) {
            std::fprintf(stderr, "ragbrawl: --ads-outcome takes always, never or alternate\n");
            return 2;
        }
    }
    if (app.options().has("--check-content")) {
        for (const std::string& line : content.summary()) std::printf("%s\n", line.c_str());
        return 0;
    }
    if (!app.config().dataDir.empty() && !eng::setDataFolder(app.config().dataDir)) return 1;
    // Moving progress between machines: works on the data folder, then stops.
    if (app.options().has("--export-saves"))
        return exportSaves(app.options().value("--export-saves"), *content.catalogue, std::cout);
    if (app.options().has("--import-saves"))
        return importSaves(app.options().value("--import-saves"), std::cout);

    installServices(app, content);
    // Until the menus exist, the sandbox is what the game plays (headless: on autopilot).
    SandboxOptions sandbox;
    sandbox.autopilot = app.options().has("--demo") || app.config().headless;
    sandbox.weapon = app.options().value("--weapon");
    if (app.options().has("--enemies")) {
        const std::string n = app.options().value("--enemies");
        char* end = nullptr;
        const long count = std::strtol(n.c_str(), &end, 10);
        if (n.empty() || *end != '\0' || count < 1 || count > 50) {
            std::fprintf(stderr, "ragbrawl: --enemies takes a whole number from 1 to 50\n");
            return 2;
        }
        sandbox.enemies = static_cast<int>(count);
    }
    if (!app.options().has("--empty-scene")) {
        if (std::string error = buildSandbox(app, content, sandbox); !error.empty()) {
            std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
            return 1;
        }
    }

    const int code = app.run();
    if (app.options().has("--report")) {
        const eng::Time& t = app.scene().time();
        const auto* report = app.scene().findObjectOfType<SandboxReport>();
        const nlohmann::ordered_json summary = {
            {"frames", t.frameCount},
            {"time", std::round(t.time * 1e4) / 1e4},  // seconds of game time
            {"seed", app.config().seed},
            {"fighters", report ? report->json() : nlohmann::ordered_json::array()}};
        std::printf("%s\n", summary.dump().c_str());
    }
    return code;
}
