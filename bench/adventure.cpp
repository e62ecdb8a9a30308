// Adventure levels headless, on one core: making the 45 battle templates and the level
// buttons from the level table, starting a level (the level select opened, the battle
// copied by its button, its fighters made and its first frame run), and a running level of
// the last tier with its top-ups, in frames per second.
#include <chrono>
#include <cstdio>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/services.h"
#include "fighters/player_manager.h"
#include "modes/local.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

struct Run {
    eng::App app;
    explicit Run(const GameContent& content) {
        const char* args[] = {"bench", "--headless"};
        app.parse(2, args);
        installServices(app, content);
    }
};
}  // namespace

int main() {
    eng::log::LogCapture quiet;
    GameContent content;
    LevelTable table;
    std::string e = content.load(contentFolder());
    if (e.empty())
        e = readLevelTable(levelTableFile(contentFolder()), *content.catalogue, *content.templates,
                           table);
    // Made once when the content loads: the 45 battle templates and the level buttons.
    const auto built = Clock::now();
    if (e.empty()) e = addLevelTemplates(content, table);
    const double templatesMs =
        std::chrono::duration<double, std::milli>(Clock::now() - built).count();
    if (!e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    const std::string data = std::filesystem::temp_directory_path() / "ragbrawl-bench-adventure";
    std::filesystem::create_directories(data);
    eng::setDataFolder(data);

    constexpr int kStarts = 20;
    double startMs = 0;
    for (int i = 0; i < kStarts; ++i) {
        Run run(content);
        const auto t0 = Clock::now();
        if (std::string err = buildLevel(run.app, content, table, 1 + i % 45, true); !err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        run.app.scene().frame(kFrame);
        startMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    Run run(content);
    if (std::string err = buildLevel(run.app, content, table, 45, true); !err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    eng::Scene& scene = run.app.scene();
    for (int i = 0; i < 60; ++i) scene.frame(kFrame);
    // A level still being fought: the player does not fall and the kills never reach the
    // target, so the top-ups go on (an ended battle's popups and quest saves are not this).
    Local* local = scene.findObjectOfType<Local>();
    if (!local || !local->playerManager) {
        std::fprintf(stderr, "level 45 did not start\n");
        return 1;
    }
    local->numberEnemysMapHave = 1000000;
    constexpr int kFrames = 3000;  // 50 s of play: several top-up checks
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        local->playerManager->HP = local->playerManager->maxHP;
        scene.frame(kFrame);
    }
    const double frameUs =
        std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFrames;

    std::printf("bench adventure_level_templates: %.2f ms\n", templatesMs);
    std::printf("bench adventure_level_start: %.2f ms\n", startMs / kStarts);
    std::printf("bench adventure_level_45_fps: %.0f fps\n", 1e6 / frameUs);
    std::filesystem::remove_all(data);
    eng::resetDataFolder();
    return 0;
}
