// Platform services: the binary save codec on a save-sized graph, and one atomic write of
// the preference file.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/preferences.h"

using namespace eng::nrbf;

namespace {

// Median time of one call, in microseconds.
double medianMicros(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A weapon save with one element per catalogue record: larger than any real save file.
Object weaponSave() {
    const std::string lib = libraryName("Assembly-CSharp");
    List weapons = List::ofObjects("weapon", lib);
    for (int i = 0; i < 60; ++i)
        weapons.add(Object("weapon", lib)
                        .add("id", (i < 10 ? "0" : "") + std::to_string(i))
                        .add("checkBuy", i % 3 == 0)
                        .add("checkUse", i == 7)
                        .add("damage", 10.0f + i)
                        .add("damageSkill", 40.0f + 2 * i));
    return Object("WeaponData", lib).add("W", weapons);
}

}  // namespace

int main() {
    eng::log::setInfoToStderr(false);
    Object graph = weaponSave();
    std::vector<uint8_t> bytes = *write(graph);
    size_t sink = 0;
    double encode = medianMicros(2001, [&] { sink += write(graph)->size(); });
    double decode =
        medianMicros(2001, [&] { sink += read(bytes, "WeaponData")->members().size(); });

    char pattern[] = "/tmp/ragbrawl-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    double prefWrite, prefRead;
    {
        eng::Preferences prefs(std::string(pattern) + "/prefs.json");
        for (int i = 0; i < 8; ++i) prefs.setString("key" + std::to_string(i), "value");
        int coins = 0;
        prefWrite = medianMicros(201, [&] { prefs.setInt("AllCoins", ++coins); });
        // A read checks that no other store replaced the file (the wallet reads each frame).
        prefRead =
            medianMicros(2001, [&] { sink += static_cast<size_t>(prefs.getInt("AllCoins")); });
    }
    std::filesystem::remove_all(pattern);

    std::printf("bench nrbf_encode_weapon_save: %.2f us\n", encode);
    std::printf("bench nrbf_decode_weapon_save: %.2f us\n", decode);
    std::printf("bench preferences_atomic_write: %.2f us\n", prefWrite);
    std::printf("bench preferences_read_int: %.2f us\n", prefRead);
    return sink == 0;
}
