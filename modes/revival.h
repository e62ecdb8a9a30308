#pragma once
/// The revival button's request: a rewarded video, and when it was watched to the end the
/// player is revived in the running adventure level and the countdown stops; when it was
/// not, the final loss popup is shown at once with its panels in place.
#include "engine/scene/reflection.h"

class BattleUI;

class Revival : public eng::Component {
    ENG_COMPONENT(Revival)
  public:
    eng::Ref<BattleUI> allBattleUI;
    eng::Ref<eng::Object> popUp, popUpPVP;

    void Reload2();
    /// What the video's end does; `watched` as the ads service reports it.
    void videoDone(bool watched);

    static void describe(eng::TypeInfo<Revival>& t);
};
