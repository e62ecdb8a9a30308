// The settings screen's music and effects sliders and its ads switch: applied at once,
// kept in the preference store (the settings file is left as it is), and in force from
// the first frame of the next start.
#include "engine/audio/audio_source.h"
#include "engine/platform/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/game_scene.h"
#include "game_run.h"
#include "modes/menus/platform_ads.h"

namespace platform_test {
namespace {

constexpr const char* kSetting = "/Menu/Canvas/HomeMenuUI/MainScreenUI/Setting";

// Each startGame() here stands for one start of the program. The helpers that use ASSERT_ return
// void, because a fatal assertion returns from the function it stands in.
class SettingsRun : public GameRun {
  protected:
    void startGame() {
        start();
        // buildGame answers with an error text, so "" means the game was built.
        ASSERT_EQ(buildGame(*app, *content), "");
        frames(2);
    }
    void openSettings() {
        eng::Object* b = scene().findPath("/Menu/Canvas/HomeMenuUI/MainScreenUI/Home/Settings");
        ASSERT_TRUE(b);
        b->getComponent<eng::Button>()->click();
        // The screen gets 60 frames after the click before it is expected to be active.
        frames(60);
        ASSERT_TRUE(scene().findPath(kSetting)->activeInHierarchy());
    }
    // Looks the slider up by the name of its row, such as "Music". It returns a reference, so it
    // cannot use ASSERT_ and checks the object with EXPECT_ instead.
    eng::Slider& slider(const char* row) {
        eng::Object* o = scene().findPath(std::string(kSetting) + "/Panel/" + row + "/Slider");
        EXPECT_TRUE(o);
        return *o->getComponent<eng::Slider>();
    }
    float volume(eng::AudioGroup g) { return scene().system<eng::AudioSystem>()->groupVolume(g); }
};

TEST_F(SettingsRun, VolumesAndTheAdsSwitchApplyAtOnceAndComeBackAfterARestart) {
    startGame();
    EXPECT_EQ(volume(eng::AudioGroup::Music), 1) << "full volume at first";
    ASSERT_TRUE(eng::Ads::instance()->adsShown());
    openSettings();
    // Sliders count in percent and groupVolume in fractions, so 30 must give 0.3. The Effects
    // slider covers the lower end, 0.
    slider("Music").setValue(30);
    slider("Effects").setValue(0);
    // One frame is all the new values get before the audio groups are read.
    frame();
    EXPECT_FLOAT_EQ(volume(eng::AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(volume(eng::AudioGroup::Effects), 0);
    scene().findPath(std::string(kSetting) + "/Panel/Ads/On")->getComponent<eng::Button>()->click();
    frame();
    EXPECT_FALSE(eng::Ads::instance()->adsShown());
    EXPECT_TRUE(scene().findPath(std::string(kSetting) + "/Panel/Ads/Off")->activeInHierarchy());
    eng::Preferences& prefs = presentation().preferences();
    // The store holds the slider's whole number, 30, and not the fraction 0.3.
    EXPECT_EQ(prefs.getInt(eng::AudioSystem::kMusicVolumeKey), 30);
    EXPECT_EQ(prefs.getInt(eng::AudioSystem::kEffectsVolumeKey), 0);
    EXPECT_EQ(prefs.getInt(eng::Ads::kShowAdsKey), 0);

    startGame();  // a restart on the same data folder
    // These are read before the settings screen is opened, so the stored values must have been
    // applied by the start itself.
    EXPECT_FLOAT_EQ(volume(eng::AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(volume(eng::AudioGroup::Effects), 0);
    EXPECT_FALSE(eng::Ads::instance()->adsShown());
    openSettings();
    EXPECT_EQ(slider("Music").value(), 30) << "the slider shows the stored volume";
    EXPECT_EQ(slider("Effects").value(), 0);
    EXPECT_TRUE(scene().findPath(std::string(kSetting) + "/Panel/Ads/Off")->activeInHierarchy());
}

}  // namespace
}  // namespace platform_test
