#pragma once
/// The battle HUD's link to the menu. The revival button's request: a rewarded video, and
/// when it was watched to the end the player is revived in the running adventure level or
/// survival battle and the countdown stops; when it was not, the final loss popup is shown
/// at once with its panels in place. The popup's other buttons and the pause button ask the
/// menu to go home, to level select, to restart the battle or to pause: the request goes
/// to the object at `menuPath` when it is pressed. Without a menu (a battle started on its
/// own, whose HUD sits under a bare holder there) a restart still restarts the running
/// level; the others do nothing.
#include <string>

#include "engine/scene/reflection.h"

class BattleUI;

class Revival : public eng::Component {
    ENG_COMPONENT(Revival)
  public:
    eng::Ref<BattleUI> allBattleUI;
    eng::Ref<eng::Object> popUp, popUpPVP;
    std::string menuPath = "/Menu";  // the menu's object, found when a button asks for it

    void Reload2();
    /// What the video's end does; `watched` as the ads service reports it.
    void videoDone(bool watched);
    void Home();
    void ChoiceLevel();
    void Reload();
    void checkPauseMenu();

    static void describe(eng::TypeInfo<Revival>& t);

  private:
    /// Sends `message` to the menu; false when there is no menu object.
    bool toMenu(const char* message);
};
