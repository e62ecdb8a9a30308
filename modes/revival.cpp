#include "modes/revival.h"

#include "engine/platform/ads.h"
#include "engine/scene/scene.h"
#include "modes/battle_ui.h"
#include "modes/local.h"
#include "modes/phase.h"

void Revival::Reload2() {
    eng::Ads* ads = eng::Ads::instance();
    if (!ads) return;
    eng::Ref<Revival> self = this;
    ads->showRewardedVideo([self](bool watched) {
        if (self) self->videoDone(watched);
    });
}

void Revival::videoDone(bool watched) {
    if (!watched) {
        if (!allBattleUI) return;
        allBattleUI->time = 0;
        // Stopping the countdown alone would let the referee offer the revival again in
        // the next frame: the offer is spent, so the loss stays.
        allBattleUI->FindLocalGetSeconChange();
        allBattleUI->GameOver3();
        return;
    }
    scene().setTimeScale(1);
    if (Local* local = scene().findObjectOfType<Local>()) {
        if (popUp) popUp->setActive(false);
        if (popUpPVP) popUpPVP->setActive(false);
        if (local->Phase) local->Phase->RivivalPlayer();
    }
    if (allBattleUI) allBattleUI->activelChangeTest();
}

void Revival::describe(eng::TypeInfo<Revival>& t) {
    t.ref("allBattleUI", &Revival::allBattleUI)
        .ref("popUp", &Revival::popUp)
        .ref("popUpPVP", &Revival::popUpPVP)
        .message("Reload2", &Revival::Reload2);
}
