// The three settings: each toggle stored and applied at once and after a restart; sound
// off silences every source of the mixer, the music included.
#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "menu_fixture.h"
#include "progression/save_system.h"

namespace menus_test {
namespace {

const std::string kPanel = "Canvas/HomeMenuUI/MainScreenUI/Setting/Panel/";
const std::string kPause = "PauseCanvas/GameMenuUI/Panel/";

struct Toggle {
    const char* name;
    void (SettingControllerUI::*action)();
    const char* row;  // the toggle's row on the settings screen and in the pause menu
    bool SettingControllerUI::*flag;
    bool value;
};

const Toggle kToggles[] = {
    {"Mute", &SettingControllerUI::Mute, "Sound", &SettingControllerUI::Sounds, false},
    {"OffMute", &SettingControllerUI::OffMute, "Sound", &SettingControllerUI::Sounds, true},
    {"TurnOffVibration", &SettingControllerUI::TurnOffVibration, "Vibration",
     &SettingControllerUI::Vibration, false},
    {"TurnOnVibration", &SettingControllerUI::TurnOnVibration, "Vibration",
     &SettingControllerUI::Vibration, true},
    {"TurnOnLeftController", &SettingControllerUI::TurnOnLeftController, "Joystick",
     &SettingControllerUI::LeftC, true},
    {"TurnOffLeftController", &SettingControllerUI::TurnOffLeftController, "Joystick",
     &SettingControllerUI::LeftC, false},
};

TEST_F(GameScene, EachToggleIsStoredAndShownAtOnceAndAfterARestart) {
    for (const Toggle& t : kToggles) {
        SCOPED_TRACE(t.name);
        open();
        // Start from the other value, saved, so that the toggle has something to change.
        SettingControllerUI& screen = *settings;
        screen.*(t.flag) = !t.value;
        ASSERT_TRUE(screen.SaveSetting());
        (screen.*(t.action))();
        EXPECT_EQ(screen.*(t.flag), t.value);
        for (const std::string& place : {kPanel, kPause}) {
            EXPECT_EQ(at(place + t.row + "/On")->activeSelf(), t.value) << place;
            EXPECT_EQ(at(place + t.row + "/Off")->activeSelf(), !t.value) << place;
        }
        open();  // a restart on the same data folder
        EXPECT_EQ((*settings).*(t.flag), t.value);
        EXPECT_EQ(at(kPanel + t.row + "/On")->activeSelf(), t.value);
        EXPECT_EQ(at(kPause + t.row + "/Off")->activeSelf(), !t.value);
    }
}

TEST_F(GameScene, TheSettingsButtonsWorkTheToggles) {
    open();
    ASSERT_TRUE(settings->Sounds);
    homeUI->SettingUI();
    seconds(0.8f);
    EXPECT_TRUE(button(kPanel + "Sound/On").click());
    EXPECT_FALSE(settings->Sounds);
    EXPECT_TRUE(button(kPanel + "Joystick/Off").click());  // "RIGHT" pressed: now left
    EXPECT_TRUE(settings->LeftC);
    std::optional<SettingData> saved = SaveSystem::LoadSetting();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->sounds);
    EXPECT_TRUE(saved->leftC);
}

/// The loudest sample the mixer put out since `heard`, which moves to the end.
float loudness(eng::AudioSystem& audio, size_t& heard) {
    const std::vector<float>& out = audio.nullDevice()->output();
    float peak = 0;
    for (size_t i = std::min(heard, out.size()); i < out.size(); ++i)
        peak = std::max(peak, std::fabs(out[i]));
    heard = out.size();
    return peak;
}

TEST_F(GameScene, SoundOffSilencesEverySourceAtOnceAndAfterARestart) {
    open();
    size_t heard = 0;
    ASSERT_TRUE(Audio::instance) << "the game has its sound manager";
    frames(4);
    ASSERT_GT(loudness(*audio, heard), 0.0f) << "the music plays at home";
    // A source of its own, outside the manager, as a hazard carries.
    auto& loop = scene->createObject("Hum", menu).addComponent<eng::AudioSource>();
    loop.clip = "ori";
    loop.loop = true;
    loop.play();

    settings->Mute();
    frames(1);
    loudness(*audio, heard);  // what was mixed before the frame took the mute in
    frames(4);
    EXPECT_EQ(loudness(*audio, heard), 0.0f);
    EXPECT_TRUE(loop.mute);

    open();
    heard = 0;
    frames(4);
    EXPECT_FALSE(settings->Sounds);
    EXPECT_EQ(loudness(*audio, heard), 0.0f) << "still silent after a restart";

    settings->OffMute();
    frames(4);
    EXPECT_GT(loudness(*audio, heard), 0.0f);
}

TEST_F(GameScene, TheJoystickSideShowsItsLayoutOnTheBattleHud) {
    open();
    const std::string kLeft = "Canvas/BattleUI/ControlsLeft", kRight = "Canvas/BattleUI/ControlsRight";
    settings->TurnOnLeftController();
    frames(1);
    EXPECT_TRUE(at(kLeft)->activeSelf());
    EXPECT_FALSE(at(kRight)->activeSelf());

    settings->TurnOffLeftController();
    EXPECT_TRUE(at(kRight)->activeSelf()) << "at once";
    EXPECT_FALSE(at(kLeft)->activeSelf());

    open();  // and after a restart
    frames(1);
    EXPECT_TRUE(at(kRight)->activeSelf());
    EXPECT_FALSE(at(kLeft)->activeSelf());
    settings->TurnOnLeftController();
    EXPECT_TRUE(at(kLeft)->activeSelf());
    EXPECT_FALSE(at(kRight)->activeSelf());
}

}  // namespace
}  // namespace menus_test
