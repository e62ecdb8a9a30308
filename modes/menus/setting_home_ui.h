#pragma once
/// The parts of the home screen: the two columns of home buttons, level select, settings,
/// the store and the quests. The adventure, settings and store buttons open their part
/// after a 0.75 s transition (scaled time), with the home buttons disabled meanwhile so
/// that a second press finds them dead.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class StoreUI;
namespace eng {
class Button;
}

class SettingHomeUI : public eng::Component {
    ENG_COMPONENT(SettingHomeUI)
  public:
    static constexpr float kTransition = 0.75f;

    eng::Ref<eng::Object> coins, leftHome, rightHome, leftHomeClone;
    eng::Ref<eng::Object> Level, Setting, Store, Quest;
    eng::Ref<eng::Object> setting, back;  ///< the settings button and the back button
    eng::Ref<eng::Object> MainMenu;       ///< its animator has the flag "store"
    eng::Ref<::StoreUI> storeUI;
    /// The home buttons disabled during transitions.
    eng::Ref<eng::Button> adventure, survival, PVP, store, quest, ads, luckySpin, opensetting,
        opencoins;

    void start() override;

    /// The home screen, its buttons enabled.
    void backHome();
    /// Level select after 0.75 s.
    void Adventure();
    /// Settings after 0.75 s; the home buttons stay disabled until `backHome`.
    void SettingUI();
    /// The store's weapon tab after 0.75 s; the back button 1 s later.
    void StoreUI();
    void QuestUI();
    void CloseQuestUI();
    void activelAllButton();
    void unActivelAllButton();
    /// The flag "store" of `MainMenu`'s animator: inverted, cleared, set.
    void activelAnimationStore();
    void activelAnimationStore2();
    void activelAnimationStore3();

    static void describe(eng::TypeInfo<SettingHomeUI>& t);

  private:
    /// Shows ('S'), hides ('H') or leaves ('-') each part, in the order `setting`, `back`,
    /// `coins`, `leftHome`, `rightHome`, `Level`, `Setting`, `Store`, `Quest`,
    /// `leftHomeClone`.
    void parts(const char (&states)[11]);
    static void setButton(const eng::Ref<eng::Object>& o, bool on);
    void setButtons(bool on);
    eng::Routine openAdventure();
    eng::Routine openSetting();
    eng::Routine openStore();
};
