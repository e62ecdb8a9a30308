#pragma once
/// Three small helpers of the screens: adverts when a popup opens, a panel of buttons
/// shown and hidden by one button, and the first of a set of panels shown at start.
#include <vector>

#include "engine/scene/reflection.h"

/// How a menu operation changes a boolean flag of an animator.
enum class FlagChange { Invert, Clear, Set };

/// Changes `flag` of the animator on `holder`; nothing when either is missing.
void changeAnimatorFlag(const eng::Ref<eng::Object>& holder, const char* flag, FlagChange how);

/// While its object is shown: an interstitial advert and the banner, on each showing.
class ShowBannerPopUp : public eng::Component {
    ENG_COMPONENT(ShowBannerPopUp)
  public:
    void onEnable() override;
    void onDisable() override;
    static void describe(eng::TypeInfo<ShowBannerPopUp>&) {}
};

/// `acti()` shows `AllBtn` after an odd number of presses and hides it after an even one.
class ControllerBtnDebug : public eng::Component {
    ENG_COMPONENT(ControllerBtnDebug)
  public:
    eng::Ref<eng::Object> AllBtn;
    bool activel = false;

    void acti();
    static void describe(eng::TypeInfo<ControllerBtnDebug>& t) {
        t.ref("AllBtn", &ControllerBtnDebug::AllBtn)
            .field("activel", &ControllerBtnDebug::activel)
            .message("acti", &ControllerBtnDebug::acti);
    }
};

/// Shows the first of `mode` when it starts; the others are left as they are.
class hideFirst : public eng::Component {
    ENG_COMPONENT(hideFirst)
  public:
    std::vector<eng::Ref<eng::Object>> mode;

    void start() override;
    static void describe(eng::TypeInfo<hideFirst>& t) { t.field("mode", &hideFirst::mode); }
};
