// Save files: writing all six together (as after a wheel prize, which touches several) and
// loading and applying all six (as at start-up), with the shipped catalogue on the disk.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "modes/star_controller.h"
#include "progression/catalogue.h"
#include "progression/save_codec.h"
#include "progression/save_system.h"
#include "progression/save_transfer.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

namespace {

// Median and worst time of one call, in microseconds.
std::pair<double, double> micros(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<Catalogue> catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
    if (!catalogue) {
        std::fprintf(stderr, "bench saves: %s\n", error.c_str());
        return 1;
    }
    char pattern[] = "/var/tmp/ragbrawl-bench-saves-XXXXXX";
    if (!mkdtemp(pattern) || !eng::setDataFolder(pattern)) return 1;

    SettingControllerUI setting;
    StarController stars;
    stars.Phase.assign(kAdventureLevelCount, test{2});
    WeaponStoreUI store;
    store.weapon = catalogue->weapons();
    SkinUI skins;
    skins.cotsume = catalogue->cotsumes();
    QuestControllerUI quests;
    quests.quest = catalogue->quests();
    PowerUI powers;
    powers.power = catalogue->powers();

    bool ok = true;
    // Each round changes what is saved, as play does between two saves.
    int round = 0;
    auto [saveMedian, saveWorst] = micros(200, [&] {
        ++round;
        setting.Sounds = round % 2 == 0;
        stars.Phase[static_cast<size_t>(round) % stars.Phase.size()].Star = round % 4;
        if (!powers.power.empty() && powers.power[0]) powers.power[0]->amount = round;
        ok = SaveSystem::SaveAll(setting, stars, store, skins, quests, powers) && ok;
    });
    // The first save into a folder, before each file has its companion to rewrite.
    int folderIndex = 0;
    auto [firstMedian, firstWorst] = micros(30, [&] {
        const std::string folder = std::string(pattern) + "/fresh" + std::to_string(++folderIndex);
        if (!eng::setDataFolder(folder)) ok = false;
        ok = SaveSystem::SaveAll(setting, stars, store, skins, quests, powers) && ok;
    });
    (void)firstWorst;
    if (!eng::setDataFolder(pattern)) ok = false;
    // The six saves one after another, each replacing its file on its own.
    auto [eachMedian, eachWorst] = micros(100, [&] {
        ok = setting.SaveSetting() && stars.SaveStar() && store.SaveWeapon() && skins.SaveSkin() &&
             quests.SaveQuest() && powers.SaveData() && ok;
    });
    (void)eachWorst;
    // The same six records encoded in memory: what the save costs apart from the disk.
    size_t bytes = 0;
    auto [encodeMedian, encodeWorst] = micros(200, [&] {
        bytes = encodeSave(SettingData(setting))->size() + encodeSave(StarData(stars))->size() +
                encodeSave(WeaponData(store))->size() + encodeSave(SkinData(skins))->size() +
                encodeSave(QuestData(quests))->size() + encodeSave(PowerData(powers))->size();
    });
    (void)encodeWorst;
    auto [loadMedian, loadWorst] = micros(200, [&] {
        setting.LoadSetting();
        stars.LoadStar();
        store.Loadweapon();
        skins.LoadSkin();
        quests.LoadQuest();
        powers.LoadData();
    });

    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (!ok) {
        std::fprintf(stderr, "bench saves: a save failed\n");
        return 1;
    }
    std::printf("bench saves_save_all_six: %.1f us\n", saveMedian);
    std::printf("bench saves_save_all_six_worst: %.1f us\n", saveWorst);
    std::printf("bench saves_save_all_six_first_time: %.1f us\n", firstMedian);
    std::printf("bench saves_save_six_one_by_one: %.1f us\n", eachMedian);
    std::printf("bench saves_encode_all_six: %.1f us\n", encodeMedian);
    std::printf("bench saves_bytes_all_six: %.3f MB\n", static_cast<double>(bytes) / 1e6);
    std::printf("bench saves_load_apply_all_six: %.1f us\n", loadMedian);
    std::printf("bench saves_load_apply_all_six_worst: %.1f us\n", loadWorst);
    return 0;
}
