#pragma once
// A live scene with a wallet and its three labels, a fresh data folder for the preference
// store, and the headless ads simulator whose callbacks arrive with each frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "progression/browser.h"
#include "progression/coins.h"
#include "progression/save_keys.h"
#include "tests/fixtures/temp_folder.h"

namespace wallet_test {

constexpr float kFrame = 0.125f;  // four frames make the wallet's half-second change

/// A browser that keeps the addresses it was asked to open.
class RecordingBrowser : public Browser {
  public:
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

/// Runs the ads simulator at the start of every frame, as the program does.
class AdsDriver : public eng::SceneSystem {
  public:
    AdsDriver(eng::Scene& scene, eng::Ads& ads) : scene_(scene), ads_(ads) {}
    void beginFrame() override { ads_.update(scene_.time().unscaledDeltaTime); }

  private:
    eng::Scene& scene_;
    eng::Ads& ads_;
};

class WalletScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        browser = &scene.addSystem<RecordingBrowser>();
        scene.addSystem<AdsDriver>(scene, ads);
        ads.setRatingUrl("https://ratings.example/ragbrawl");
        eng::Object& root = scene.createObject("Wallet");
        root.setActive(false);
        for (const char* name : {"Home", "Battle", "Wheel"})
            labels.push_back(&scene.createObject(name, &root).addComponent<eng::Text>());
        wallet = &root.addComponent<Coins>();
        wallet->textCoins = labels[0];
        wallet->BattleCoins = labels[1];
        wallet->LuckySpinCoins = labels[2];
        wallet->fanpageUrl = "https://social.example/ragbrawl";
        root.setActive(true);
    }
    void TearDown() override { eng::resetDataFolder(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    /// The stored total as another screen would read it.
    int stored() { return eng::Preferences().getInt(prefkey::AllCoins); }
    void setStored(int total) { eng::Preferences().setInt(prefkey::AllCoins, total); }

    fixtures::TempFolder data;
    eng::Ads ads{eng::Ads::Mode::Headless, eng::Ads::Outcome::Always};
    eng::Scene scene;
    RecordingBrowser* browser = nullptr;
    std::vector<eng::Text*> labels;
    Coins* wallet = nullptr;
};

}  // namespace wallet_test
