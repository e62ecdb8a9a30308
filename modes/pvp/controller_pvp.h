#pragma once
/// The two-player HUD: the winner popup naming the winner with the head hits and best
/// combo it landed, and the two skill buttons that blink red while ready and fill up
/// over each player's cooldown after a press.
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "weapons/two_player_view.h"

class SystemDamage;
namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

class ControllerPvP : public PvpButtons {
    ENG_COMPONENT(ControllerPvP)
  public:
    eng::Ref<eng::Object> PoPUP, POPP1, POPP2;
    eng::Ref<eng::Text> P1Heashot, P1Combo, P2Heashot, P2Combo;
    eng::Ref<eng::Image> btnFireCloneP1, btnFireCloneP2;
    float timeCDP1 = 0, timeCDP2 = 0;         // cooldown lengths from the referee
    bool activel1 = false, activel2 = false;  // each skill is ready
    float number1 = 0, number2 = 0;           // blink clocks
    eng::Ref<SystemDamage> system;
    eng::Ref<eng::Slider> P1Sider, P2Sider;  // the health bars; the buttons are `PvpButtons`'

    void start() override;
    void update() override;

    void Player1Win(int headshots, int combos);
    void Player2Win(int headshots, int combos);
    void HidePopUp();
    /// Player 1's skill button pressed: the cooldown fill, unless no cooldown is known or
    /// one runs.
    void activelBtnClone();
    void activelBtnClone2();

    static void describe(eng::TypeInfo<ControllerPvP>& t);

  private:
    void showWinner(bool one, int headshots, int combos);
    eng::Routine cooldown(eng::Ref<eng::Image> button, float length, bool* ready);
};
