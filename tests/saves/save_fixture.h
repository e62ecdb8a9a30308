#pragma once
// A temporary data folder and a small catalogue held by the six screens that own save
// files, in a live scene.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <deque>
#include <filesystem>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/nrbf.h"
#include "engine/scene/scene.h"
#include "modes/star_controller.h"
#include "progression/save_codec.h"
#include "progression/save_system.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"
#include "tests/fixtures/temp_folder.h"

namespace saves_test {

using fixtures::TempFolder;

/// While alive, no file this process writes may grow past `bytes`, as on a full disk: a
/// write beyond it fails instead of raising SIGXFSZ. `ok()` says the limit holds.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
        handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit tight = old_;
        tight.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &tight) == 0;
        restore_ = true;
    }
    ~FileSizeLimit() {
        if (!restore_) return;
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

  private:
    rlimit old_{};
    sighandler_t handler_ = SIG_DFL;
    bool ok_ = false;
    bool restore_ = false;
};

inline Weapon makeWeapon(std::string id, float damage, float skill) {
    Weapon w;
    w.id = std::move(id);
    w.damage = damage;
    w.maxdamage = damage + 10;
    w.skillDamage = skill;
    w.maxskillDamage = skill + 10;
    return w;
}

inline Cotsume makeCotsume(int id, int hp) {
    Cotsume c;
    c.id = id;
    c.HP = hp;
    c.maxHPCotsume = hp + 50;
    return c;
}

inline Power makePower(std::string id, int amount) {
    Power p;
    p.id = std::move(id);
    p.amount = amount;
    return p;
}

inline Quest makeQuest(std::string id, int number, int numberMax, int nowDay) {
    Quest q;
    q.id = std::move(id);
    q.number = number;
    q.numberMax = numberMax;
    q.nowDay = nowDay;
    return q;
}

/// The bytes of a file, empty when it cannot be read.
inline std::vector<uint8_t> bytesOf(const std::string& path) {
    auto b = eng::files::readAll(path);
    return b ? *b : std::vector<uint8_t>{};
}

/// The canonical rendering of a save file's graph, "" when it does not read.
inline std::string describeFile(const std::string& path, const char* rootClass) {
    auto root = eng::nrbf::read(bytesOf(path), rootClass);
    return root ? eng::nrbf::describe(*root) : "";
}

template <class T>
std::vector<T*> pointers(std::deque<T>& d) {
    std::vector<T*> out;
    for (T& t : d) out.push_back(&t);
    return out;
}

/// All six files at once, each record built from its screen's records.
inline bool saveAllScreens(const SettingControllerUI& setting, const StarController& stars,
                           const WeaponStoreUI& store, const SkinUI& skins,
                           const QuestControllerUI& quests, const PowerUI& powers) {
    std::vector<int32_t> ratings;
    for (const test& level : stars.Phase) ratings.push_back(level.Star);
    return SaveSystem::SaveAll(SettingData(setting.Sounds, setting.Vibration, setting.LeftC),
                               StarData(std::move(ratings)), WeaponData(store.weapon),
                               SkinData(skins.cotsume), QuestData(quests.quest),
                               PowerData(powers.power));
}

class SaveTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_FALSE(data.path().empty());
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        weapons = {makeWeapon("01", 10, 20), makeWeapon("02", 12, 0), makeWeapon("44", 15, 30)};
        cotsumes = {makeCotsume(1, 100), makeCotsume(7, 120), makeCotsume(25, 150)};
        powers = {makePower("03", 2), makePower("05", 0)};
        quests = {makeQuest("win", 0, 10, 4), makeQuest("spin", 3, 5, 4)};
        makeScreens();
    }
    void TearDown() override { eng::resetDataFolder(); }

    /// The screens on scene objects, holding the fixture's records. Objects created in a
    /// live scene wake at once; `start` runs on the next frame.
    void makeScreens(size_t levels = 5) {
        setting = &scene.createObject("Settings").addComponent<SettingControllerUI>();
        // Created inactive so that the level list is in place before it wakes and loads.
        eng::Object& select = scene.createObject("LevelSelect");
        select.setActive(false);
        stars = &select.addComponent<StarController>();
        stars->Phase.assign(levels, test{});
        select.setActive(true);
        store = &scene.createObject("WeaponStore").addComponent<WeaponStoreUI>();
        store->weapon = pointers(weapons);
        skins = &scene.createObject("SkinStore").addComponent<SkinUI>();
        skins->cotsume = pointers(cotsumes);
        powerUI = &scene.createObject("PowerStore").addComponent<PowerUI>();
        powerUI->power = pointers(powers);
        questUI = &scene.createObject("Quests").addComponent<QuestControllerUI>();
        questUI->quest = pointers(quests);
    }

    std::string path(const char* file) const { return data.path() + file; }

    TempFolder data;
    std::deque<Weapon> weapons;
    std::deque<Cotsume> cotsumes;
    std::deque<Power> powers;
    std::deque<Quest> quests;
    eng::Scene scene;
    SettingControllerUI* setting = nullptr;
    StarController* stars = nullptr;
    WeaponStoreUI* store = nullptr;
    SkinUI* skins = nullptr;
    PowerUI* powerUI = nullptr;
    QuestControllerUI* questUI = nullptr;
};

}  // namespace saves_test
