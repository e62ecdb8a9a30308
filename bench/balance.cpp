// The balance simulator's speed: duels per second on one worker (per core), and how the
// rate grows with the worker processes, up to the machine's core count. Every job count
// fights the same list of duels; the scaling is the rate with J workers over J times the
// rate with one (1.0 is linear).
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/text_resource.h"
#include "game/balance_duel.h"
#include "game/content.h"
#include "progression/catalogue.h"

int main() {
    eng::log::LogCapture quiet;
    eng::TextResource::setContentRoot(contentFolder().string());
    GameContent content;
    std::string loaded = content.load(contentFolder());
    if (loaded.empty()) loaded = prepareDuels(content, contentFolder());
    if (!loaded.empty()) {
        std::fprintf(stderr, "%s\n", loaded.c_str());
        return 1;
    }
    char scratch[] = "/tmp/ragbrawl-bench-balance-XXXXXX";
    if (!mkdtemp(scratch) || !eng::setDataFolder(scratch)) return 1;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Eight duels per core, of weapons spread over the catalogue against the dearest one:
    // enough that the last duels' tail weighs little in the time of the whole list.
    const auto& weapons = content.catalogue->weapons();
    std::vector<DuelSpec> duels;
    for (int i = 0; i < 8 * cores; ++i) {
        const std::string& w = weapons[static_cast<size_t>(i * 7) % weapons.size()]->id;
        duels.push_back({w, "48", i, duelSeed(1, w, "48", i)});
    }
    constexpr float kLimit = 20;  // seconds of game time per duel at most
    std::vector<int> jobs{1};
    for (int j = 2; j < cores; j *= 2) jobs.push_back(j);
    if (cores > 1) jobs.push_back(cores);
    double oneRate = 0;
    for (int j : jobs) {
        std::vector<DuelResult> results;
        const auto t0 = std::chrono::steady_clock::now();
        if (std::string e = fightDuels(content, duels, kLimit, j, results); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            return 1;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double rate = static_cast<double>(duels.size()) / s;
        if (j == 1) {
            oneRate = rate;
            double gameSeconds = 0;
            for (const DuelResult& r : results) gameSeconds += r.seconds;
            std::printf("bench balance_duels_per_second_per_core: %.2f duels/s\n", rate);
            std::printf("bench balance_mean_duel_game_time: %.1f s\n",
                        gameSeconds / static_cast<double>(results.size()));
        }
        std::printf("bench balance_jobs_%d_duels_per_second: %.2f duels/s\n", j, rate);
        std::printf("bench balance_jobs_%d_scaling: %.2f x linear\n", j, rate / (j * oneRate));
    }
    eng::resetDataFolder();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
