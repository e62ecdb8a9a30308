#pragma once
/// The menu's top-level screens: home, the battle HUDs, the lucky wheel, the pause menu and
/// the result popups. Switches between them, pauses and resumes the game, leaves a battle
/// for home or level select and restarts the running battle. Every operation is a button's
/// (or a key's) and takes no argument; a missing screen is skipped.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class BattleUI;
class SettingHomeUI;
class SkinUI;
class WeaponStoreUI;

class SettingMenuUI : public eng::Component {
    ENG_COMPONENT(SettingMenuUI)
  public:
    /// One for the whole game: set by `Pause`, cleared only by `Resume`.
    static bool GameIsPaused;

    eng::Ref<eng::Object> HomeMenuUI;    ///< shown at start, never hidden here
    eng::Ref<eng::Object> MainScreenUI;  ///< home with level select; its animator has "open"
    eng::Ref<eng::Object> BattleUI;      ///< the adventure and survival HUD
    eng::Ref<eng::Object> BattleUIPVP;   ///< the two-player HUD
    eng::Ref<eng::Object> LukySpinUI;    ///< the lucky wheel
    eng::Ref<eng::Object> GameMenuUI;    ///< the pause menu
    eng::Ref<eng::Object> popUp, popUpPVP;
    eng::Ref<SettingHomeUI> settingHomeUI;  ///< found below this object at start
    eng::Ref<WeaponStoreUI> weaponStoreUI;
    eng::Ref<SkinUI> skinUI;
    eng::Ref<::BattleUI> allBattleUI;  ///< the HUD's component (countdown, popups)

    void start() override;

    /// The first screens; then the costume and weapon files, when they exist, into the
    /// stores.
    void defaultUI();
    /// Resumes when paused, pauses otherwise.
    void checkPauseMenu();
    /// The pause menu shown, game time stopped.
    void Pause();
    /// The pause menu hidden, game time running.
    void Resume();
    /// The app went away (`away` 1: focus lost or sent to the background) or came back
    /// (0). Going away during a battle of any mode opens the pause menu as the pause
    /// button does, unless it is already open; coming back leaves resuming to the player.
    void OnApplicationPause(float away);
    /// Ends every running battle and shows home.
    void Home();
    /// Level select, the battle left running.
    void HomeClone();
    /// Ends every running battle and shows level select.
    void ChoiceLevel();
    /// Restarts the running battle of each mode; with none only game time is restored.
    void Reload();
    /// The screens of an adventure or survival battle.
    void GamePlayUI();
    /// The screens of a two-player battle.
    void GamePlayUIPVP();
    /// The revival request of the HUD: a rewarded video, and the revival when watched.
    void Reload2();
    /// The lucky wheel, after 0.75 s.
    void ActivelLucky();
    /// The flag "open" of `MainScreenUI`'s animator: inverted, cleared, set.
    void activelAnimatorHome();
    void activelClone();
    void activelClone2();

    static void describe(eng::TypeInfo<SettingMenuUI>& t);

  private:
    /// Shows the one screen of `shown` and hides the rest of the battle and wheel screens.
    void screens(eng::Object* shown);
    void endBattles();
    eng::Routine openLucky();
};
