#pragma once
/// The battle's tie to the HUD screens of the menu's canvas ("/Menu/Canvas/BattleUI" and
/// "/Menu/Canvas/BattleUIPVP"): the HUD outlives the battles, so each battle, when it
/// wakes, takes the HUD's sticks for its stick drive, hands its referee and controller the
/// HUD's popups (or the two-player HUD), points the enemies standing at start at the
/// enemy bar, and gives the HUD a fresh start: popups hidden, the revival offered again,
/// the skill button ready and the power counters read from the store. The battle before,
/// which may live to the end of the frame, lets go of the HUD's popups then.
///
/// A battle started without the menu (the sandbox, a level or mode on its own) places the
/// HUD templates there itself, under a bare canvas, showing the one it plays with.
#include "engine/scene/reflection.h"

class BattleHud : public eng::Component {
    ENG_COMPONENT(BattleHud)
  public:
    static constexpr const char* kCanvas = "/Menu/Canvas";
    static constexpr const char* kHud = "/Menu/Canvas/BattleUI";
    static constexpr const char* kHudPVP = "/Menu/Canvas/BattleUIPVP";

    eng::Ref<eng::Object> hud, hudPVP;  // templates, placed when the scene has no HUD

    void awake() override;

    static void describe(eng::TypeInfo<BattleHud>& t);
};
