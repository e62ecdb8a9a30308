// Ragbrawl: the program. Declares the game's options, loads the content, builds the
// scene and runs the loop.
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/app/app.h"
#include "engine/app/replay.h"
#include "engine/app/screens.h"
#include "engine/platform/ads.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_resource.h"
#include "game/adventure.h"
#include "game/balance.h"
#include "game/content.h"
#include "game/fetch_table.h"
#include "game/game_scene.h"
#include "game/monkey_hooks.h"
#include "game/play_on.h"
#include "game/pvp_start.h"
#include "game/sandbox.h"
#include "game/services.h"
#include "game/survival_start.h"
#include "progression/catalogue.h"
#include "progression/save_transfer.h"

namespace {

/// What the game's own options ask for, read and checked in one place.
struct GameOptions {
    std::filesystem::path content = contentFolder();
    std::string screen;  // open this screen alone instead of the game
    int level = 0;       // start this adventure level (1 to 45) instead of the home screen
    SandboxOptions sandbox;
    std::string adsOutcome;
};

/// Reads the game's options after the app's; "" or the usage error naming the options.
std::string readGameOptions(const eng::App& app, GameOptions& out) {
    const eng::CommandLine& cli = app.options();
    // What the run starts with: one at most; the sandbox's own options only with it.
    if (std::string e = cli.conflict({"--check-content", "--export-saves", "--import-saves",
                                      "--screen", "--sandbox", "--empty-scene", "--level",
                                      "--survival", "--pvp"});
        !e.empty())
        return e;
    for (const char* start : {"--screen", "--empty-scene", "--level", "--survival", "--pvp"})
        for (const char* own : {"--demo", "--enemies", "--weapon"})
            if (std::string e = cli.conflict({start, own}); !e.empty()) return e;
    std::string error;
    int64_t enemies = out.sandbox.enemies;
    if (!cli.whole("--enemies", 1, 50, enemies, error)) return error;
    out.sandbox.enemies = static_cast<int>(enemies);
    int64_t level = 0;
    if (!cli.whole("--level", 1, 45, level, error)) return error;
    out.level = static_cast<int>(level);
    out.sandbox.weapon = cli.value("--weapon");
    // Headless, the player's fighter is on autopilot unless a script plays.
    out.sandbox.autopilot =
        cli.has("--demo") || (app.config().playedHeadless && !cli.has("--script"));
    if (cli.has("--play-on")) {
        if (!app.config().headless || !(cli.has("--survival") || cli.has("--level")))
            return "--play-on goes with --headless and --survival or --level";
        if (std::string e = cli.conflict({"--play-on", "--script"}); !e.empty()) return e;
        if (std::string e = cli.conflict({"--play-on", "--monkey"}); !e.empty()) return e;
    }
    out.screen = cli.value("--screen");
    out.content = cli.value("--content", out.content.string());
    if (cli.has("--ads-outcome")) {
        out.adsOutcome = cli.value("--ads-outcome");
        if (!eng::Ads::outcomeFromName(out.adsOutcome))
            return "--ads-outcome takes always, never or alternate, not \"" + out.adsOutcome + "\"";
    }
    return "";
}

/// The sandbox is asked for by name, or by one of its own options.
bool wantsSandbox(const eng::CommandLine& cli) {
    for (const char* o : {"--sandbox", "--demo", "--enemies", "--weapon"})
        if (cli.has(o)) return true;
    return false;
}

/// Chooses the data folder and names the content to replays, whose fingerprint is read
/// only when a replay is played or written. Returns -1 to go on, or the exit code.
int beginRun(eng::App& app, const GameOptions& options) {
    if (!app.config().dataDir.empty() && !eng::setDataFolder(app.config().dataDir)) return 1;
    return app.setContentFolder(options.content);
}

/// Runs the loop and, with --report, prints the run's one-line summary.
int runAndReport(eng::App& app) {
    const int code = app.run();
    if (app.options().has("--report")) {
        const eng::Time& t = app.scene().time();
        const auto* report = app.scene().findObjectOfType<SandboxReport>();
        nlohmann::ordered_json summary = {
            {"frames", t.frameCount},
            {"time", std::round(t.time * 1e4) / 1e4},  // seconds of game time
            {"seed", app.config().seed},
            {"fighters", report ? report->json() : nlohmann::ordered_json::array()}};
        if (nlohmann::ordered_json level = levelReport(app.scene()); !level.is_null())
            summary["adventure"] = std::move(level);
        if (nlohmann::ordered_json survival = survivalReport(app.scene()); !survival.is_null())
            summary["survival"] = std::move(survival);
        if (nlohmann::ordered_json pvp = pvpReport(app.scene()); !pvp.is_null())
            summary["pvp"] = std::move(pvp);
        if (nlohmann::ordered_json on = playOnReport(app.scene()); !on.is_null())
            summary["playOn"] = std::move(on);
        std::printf("%s\n", summary.dump().c_str());
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Designers' tools with arguments of their own, named first on the command line: one
    // prints a spreadsheet's rows, the other fights the balance duels or merges their shards.
    if (argc > 1 && std::string_view(argv[1]) == "--fetch-table") return fetchTableCommand(argc, argv);
    if (argc > 1 && isBalanceCommand(argv[1])) return balanceCommand(argc, argv);
    eng::App app;
    app.commandLine()
        .flag("--check-content", "load and validate all content, print a line per kind")
        .option("--content", "DIR",
                "read the authored content from DIR (default: the shipped content/)")
        .flag("--sandbox",
              "the arena with the player's fighter and one enemy (headless: on autopilot)")
        .option("--enemies", "N", "with --sandbox: place N enemy fighters (1 to 50, default 1)")
        .option("--weapon", "ID", "with --sandbox: the player starts holding weapon ID")
        .option("--level", "N", "start adventure level N (1 to 45) directly")
        .flag("--survival", "start a survival battle directly")
        .flag("--pvp", "start a two-player round directly")
        .option("--screen", "NAME", "open the screen NAME alone (a template screens/NAME)")
        .flag("--demo", "the sandbox on autopilot (what `make run` shows without a display)")
        .flag("--empty-scene", "start with nothing in the scene (start-up measurements)")
        .flag("--report", "end with a one-line JSON summary of the run")
        .flag("--play-on",
              "headless, with --survival or --level: after each battle take the revival or "
              "press reload (a won level: on to the next), and play on")
        .option("--ads-outcome", "NAME",
                "headless rewarded videos: always, never or alternate watched")
        .option("--export-saves", "DIR",
                "write the six save files of the current progress into DIR")
        .option("--import-saves", "DIR", "check the save files in DIR and install the valid ones")
        .viewing({"--report", "--content"})
        .tools({"--check-content", "--export-saves", "--import-saves"})
        .closing(
            "designers' tools, named first (each without its arguments shows its own usage):\n"
            "  ragbrawl --balance OUT_DIR --battles N [options]   fight the balance duels\n"
            "  ragbrawl --balance-merge OUT_DIR SHARD_DIR...      merge the duels' shards\n"
            "  ragbrawl --fetch-table ID SHEET [--content DIR]    print a spreadsheet's rows\n");
    if (int code = app.parse(argc, argv); code >= 0) return code;
    GameOptions options;
    if (std::string error = readGameOptions(app, options); !error.empty()) {
        std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
        return 2;
    }

    eng::TextResource::setContentRoot(options.content.string());
    // Every file the program reads comes from the chosen content folder.
    app.config().bindingsFile = (options.content / "input" / "bindings.json").string();
    // The empty scene, for start-up measurements, shows nothing: it reads no content and
    // installs none of the game's services.
    if (app.options().has("--empty-scene")) {
        if (int code = beginRun(app, options); code >= 0) return code;
        installMonkeyHooks(app);
        return runAndReport(app);
    }
    // The content lives as long as the process: taking its thousands of template objects
    // apart at exit is work nobody sees (a tenth of a sandbox start). The pointer is kept
    // where leak checkers look.
    static GameContent* const kept = new GameContent;
    GameContent& content = *kept;
    if (std::string error = content.load(options.content); !error.empty()) {
        std::fprintf(stderr, "ragbrawl: content error: %s\n", error.c_str());
        return 1;
    }
    if (!options.adsOutcome.empty()) content.ads.headlessOutcome = options.adsOutcome;
    LevelTable levels;
    if (std::string error = readLevelTable(levelTableFile(options.content), *content.catalogue,
                                           *content.templates, levels);
        !error.empty()) {
        std::fprintf(stderr, "ragbrawl: content error: %s\n", error.c_str());
        return 1;
    }
    // The level battles and the level select's buttons, made from the level table for what
    // shows them: the game's menu (and the modes started from it), a screen alone, the
    // content check and the save tools. The sandbox's arena has neither.
    const bool tool = app.options().has("--check-content") || app.options().has("--export-saves") ||
                      app.options().has("--import-saves");
    if (std::string error =
            !tool && wantsSandbox(app.options()) ? "" : addLevelTemplates(content, levels);
        !error.empty()) {
        std::fprintf(stderr, "ragbrawl: content error: %s\n", error.c_str());
        return 1;
    }
    if (app.options().has("--check-content")) {
        for (const std::string& line : content.summary()) std::printf("%s\n", line.c_str());
        std::printf("levels: %zu\n", levels.levels.size());
        return 0;
    }
    if (int code = beginRun(app, options); code >= 0) return code;
    // Moving progress between machines: works on the data folder, then stops.
    if (app.options().has("--export-saves"))
        return exportSaves(app.options().value("--export-saves"), *content.catalogue, std::cout);
    if (app.options().has("--import-saves"))
        return importSaves(app.options().value("--import-saves"), std::cout);

    installServices(app, content);
    installMonkeyHooks(app);
    if (!options.screen.empty()) {
        if (std::string error = eng::openScreen(app.scene(), *content.templates, options.screen);
            !error.empty()) {
            std::fprintf(stderr, "ragbrawl: --screen: %s\n", error.c_str());
            return 2;
        }
    } else if (options.level > 0) {
        if (std::string error =
                buildGameAtLevel(app, content, options.level, options.sandbox.autopilot);
            !error.empty()) {
            std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
            return 1;
        }
    } else if (app.options().has("--survival") || app.options().has("--pvp")) {
        const bool survival = app.options().has("--survival");
        if (std::string error = survival ? buildSurvival(app, content, options.sandbox.autopilot)
                                         : buildPvp(app, content, options.sandbox.autopilot);
            !error.empty()) {
            std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
            return 1;
        }
    } else if (wantsSandbox(app.options())) {
        if (std::string error = buildSandbox(app, content, options.sandbox); !error.empty()) {
            std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
            return 1;
        }
    } else {
        if (std::string error = buildGame(app, content); !error.empty()) {
            std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
            return 1;
        }
    }

    if (app.options().has("--play-on")) installPlayOn(app);
    return runAndReport(app);
}
