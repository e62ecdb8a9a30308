#pragma once
/// The battle HUD of the adventure and survival battles: the result popup in its three
/// forms (the revival offer counting down 5.5 s, the victory and the loss, whose two panels
/// slide in over 0.5 s) and the skill button, which blinks while the skill is ready and
/// fills like a clock while it cools down.
///
/// The referee asks for the popups every frame while its outcome holds; each call only
/// sets what is shown, and the slide-in starts once per popup. The countdown runs on
/// physics steps; the colour, the blink and the routines on frames, all in scaled time.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "fighters/system_damage.h"

class Coins;
class SystemDamage;
namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class BattleUI : public BattleScreens {
    ENG_COMPONENT(BattleUI)
  public:
    static constexpr float kCountdown = 5.5f;  // seconds of the revival offer

    eng::Ref<eng::Object> popUp, popUpLeft, popUpRight, win, lose, Rivival;
    eng::Ref<eng::Text> VKill, VHeadshots, VCombo, VCoins;
    eng::Ref<eng::Object> starV1, starV2, starV3;  // pictures of one, two and three stars
    eng::Ref<eng::Text> LKill, LHeadshots, LCombo, LCoins;
    eng::Ref<eng::Button> VBtnHome, VBtnReload, VBtnNext, LBtnHome, LBtnReload, BtnRivival;
    eng::Ref<eng::Text> timeCanRivival;
    float time = 5;                    // seconds left of the offer; 5.5 while none runs
    bool activelSecondChange = false;  // the revival countdown runs
    bool activelAnim = false;          // the slide-in of the popup shown has started
    float sumCoins = 0;                // the battle's reward, written by the controller
    eng::Ref<Coins> coins;
    eng::Ref<SystemDamage> system;     // source of the skill's cooldown length
    eng::Ref<eng::Image> btnFireCloneRight, btnFireCloneLeft;
    float timeCDP1 = 0;   // seconds of the player's skill cooldown
    bool activel = true;  // the skill is ready
    float number = 0;     // blink clock
    int coinsPaid = 0;    // run time: coins `addCoins` paid in this battle

    void start() override;
    void update() override;
    void fixedUpdate() override;

    /// The revival offer; starts the countdown when it is not running.
    void GameOver() override;
    /// The loss popup with its slide-in.
    void GameOver2() override;
    /// The loss popup with its panels in place at once.
    void GameOver3();
    /// The victory popup with its slide-in; logs "Yes" when the slide-in starts.
    void GameWin() override;
    void activelChangeTest();
    /// Uses up the revival of the running battle and stops the countdown.
    void FindLocalGetSeconChange();
    void hidePopUp();
    /// Pays the whole coins of `sumCoins` into the wallet.
    void addCoins();
    void ressetAnim();
    /// A new battle on this HUD (it outlives the battles): what the HUD's start and
    /// `ressetAnim` set, the routines of the battle before stopped and its tallies cleared.
    void newBattle();
    void UnEnableBtn();
    /// The skill button's press: the cooldown display, when a cooldown is known and the
    /// skill is ready.
    void activelBtnClone();

    eng::Routine test(float start, float end, float duration);
    eng::Routine testAnimRight(float duration);

    static void describe(eng::TypeInfo<BattleUI>& t);

  private:
    void showPopup(bool victory);
    void placePanels(float left, float right);
    void setSkillPictures(float fill, float alpha, bool setFill);
};

/// Shows `target` exactly while `source` is shown (checked after every frame's work): the
/// half of a popup that lies on another panel follows the content it belongs to.
class ShownWith : public eng::Component {
    ENG_COMPONENT(ShownWith)
  public:
    eng::Ref<eng::Object> source, target;
    void lateUpdate() override;
    static void describe(eng::TypeInfo<ShownWith>& t);
};
