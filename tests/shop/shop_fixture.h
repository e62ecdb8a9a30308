/*
 * Loads the game content once per suite, then gives each test its own data folder and a copy of
 * every catalogue record to restore from. A test sets up records, files and coins, calls open() to
 * build a scene around one screen, and drives it through part() and frames(). Results are read
 * from the live records, the save files or the wallet, which lets a test tell a change in memory
 * from one that was saved. The screen helpers need open() first, and each further open() or
 * restart() ends the lifetime of everything obtained from the earlier screen.
 */
#pragma once
// A shop screen opened from the shipped templates and catalogue on a 1280 x 720 canvas,
// in a fresh data folder, with the headless ads service delivering its videos with each
// frame. The catalogue records are put back as authored after each test.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <optional>
#include <string>

#include "engine/platform/ads.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "progression/save_keys.h"
#include "progression/save_system.h"
#include "tests/fixtures/temp_folder.h"

namespace shop_test {

// An eighth of a second is exact in binary, so frames add up without rounding: four make half a
// second.
constexpr float kFrame = 0.125f;

// Ties the ads service to the scene's frames. It keeps references only, so the service has to
// outlive the scene.
class AdsDriver : public eng::SceneSystem {
  public:
    AdsDriver(eng::Scene& scene, eng::Ads& ads) : scene_(scene), ads_(ads) {}
    // Unscaled time keeps the videos going even when the scene's time scale is zero.
    void beginFrame() override { ads_.update(scene_.time().unscaledDeltaTime); }

  private:
    eng::Scene& scene_;
    eng::Ads& ads_;
};

class ShopScreen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = new GameContent;
        // An empty string means that loading succeeded; otherwise the message appears in the
        // failure.
        ASSERT_EQ(content->load(contentFolder()), "");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        const Catalogue& c = *content->catalogue;
        // Pairs the address of each record with a copy of its value, before a test can change it.
        // The catalogue is shared by the suite, so changes would otherwise leak into later tests.
        for (Weapon* w : c.weapons()) weapons.emplace_back(w, *w);
        for (Cotsume* x : c.cotsumes()) cotsumes.emplace_back(x, *x);
        for (Power* p : c.powers()) powers.emplace_back(p, *p);
        for (Quest* q : c.quests()) quests.emplace_back(q, *q);
    }
    void TearDown() override {
        // The scene goes first, so that none of its components is alive while the records change
        // under them.
        scene.reset();
        restoreRecords();
        eng::resetDataFolder();
    }
    // Assigns through the stored addresses, so pointers to the records stay valid and only their
    // values return.
    void restoreRecords() {
        for (auto& [r, v] : weapons) *r = v;
        for (auto& [r, v] : cotsumes) *r = v;
        for (auto& [r, v] : powers) *r = v;
        for (auto& [r, v] : quests) *r = v;
    }

    /// A fresh scene with screens/NAME after its first frame.
    eng::Object& open(const char* name) {
        // Replacing the scene destroys the previous one, and references from part() with it.
        scene = std::make_unique<eng::Scene>();
        scene->addSystem<AdsDriver>(*scene, ads);
        auto& ui = scene->addSystem<eng::UISystem>(*scene);
        ui.setScreenSize({1280, 720});
        eng::Object& canvas = scene->createObject("Canvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        screen = &scene->instantiate(*content->templates->find(std::string("screens/") + name), &canvas);
        frames(1);
        return *screen;
    }
    /// The records as a new run finds them (authored values, then the files), and the
    /// screen opened again.
    void restart(const char* name) {
        // The data folder is left alone. After the records are reset, anything beyond the authored
        // values can only have come from the files.
        scene.reset();
        restoreRecords();
        open(name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->frame(kFrame);
    }
    // The path must lead to an object that has a T. The expectations name a wrong path in the
    // report but do not stop the call.
    template <class T>
    T& part(const char* path) {
        eng::Object* o = screen->find(path);
        EXPECT_TRUE(o) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_TRUE(c) << path;
        return *c;
    }
    // A missing object counts as hidden, so a mistyped path also gives false.
    bool shown(const char* path) {
        eng::Object* o = screen->find(path);
        return o && o->activeInHierarchy();
    }
    int coins() { return eng::Preferences().getInt(prefkey::AllCoins); }
    void setCoins(int n) { eng::Preferences().setInt(prefkey::AllCoins, n); }
    Weapon& weapon(const char* id) { return *content->catalogue->findWeapon(id); }
    Cotsume& cotsume(int id) { return *content->catalogue->findCotsume(id); }
    Power& power(const char* id) { return *content->catalogue->findPower(id); }

    /// The weapon element of the weapon file with this id.
    std::optional<::weapon> savedWeapon(const std::string& id) {
        // Reads the file and not the live record. A missing file and an unknown id both give
        // nullopt.
        std::optional<WeaponData> d = SaveSystem::LoadWeapon();
        if (d)
            for (const ::weapon& w : d->W)
                if (w.id == id) return w;
        return std::nullopt;
    }
    std::optional<skin> savedCotsume(int id) {
        std::optional<SkinData> d = SaveSystem::LoadSkin();
        if (d)
            for (const skin& s : d->W)
                if (s.id == id) return s;
        return std::nullopt;
    }
    int savedPower(const std::string& id) {
        std::optional<PowerData> d = SaveSystem::LoadPower();
        if (d)
            for (const ::power& p : d->P)
                if (p.id == id) return p.number;
        // Stands for no file or no such power, and cannot be confused with an owned count.
        return -1;
    }

    static GameContent* content;
    fixtures::TempFolder data;
    eng::Ads ads{eng::Ads::Mode::Headless, eng::Ads::Outcome::Always};
    // Declared after `ads`, so it is destroyed before the service its driver refers to.
    std::unique_ptr<eng::Scene> scene;
    eng::Object* screen = nullptr;
    std::vector<std::pair<Weapon*, Weapon>> weapons;
    std::vector<std::pair<Cotsume*, Cotsume>> cotsumes;
    std::vector<std::pair<Power*, Power>> powers;
    std::vector<std::pair<Quest*, Quest>> quests;
};

// Inline, so that several test files can include this header and still share one definition.
inline GameContent* ShopScreen::content = nullptr;

}  // namespace shop_test
