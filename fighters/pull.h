#pragma once
/// The joystick drive. Every physics step each stick turns into one of nine directions
/// (an axis counts from ±0.2) and replaces the velocity of its fighter's root body; a
/// stick at rest leaves the body to physics. Player 1 is driven by the two one-player
/// sticks and the two-player stick `P1`, player 2 by `P2`. The first movement shows the
/// follow camera. Skill effects also fling the bodies through the `Bullet` family.
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/routine.h"
#include "engine/ui/joystick.h"

class Pull : public eng::Component {
    ENG_COMPONENT(Pull)
  public:
    float InputX = 0, InputZ = 0;  // last commands of the one-player sticks
    eng::Ref<eng::Camera> cam;     // the main camera, taken at start
    eng::Vec2 desiredMoveDirection;
    eng::Vec2 desiredMoveDirectionP2;
    eng::Ref<eng::Joystick> JS, JS2;  // the sticks of the two one-player layouts
    float force = 70;                 // both the command size and the velocity factor
    eng::Ref<eng::Rigidbody2D> rigi;  // player 1's root body, set by FindController
    eng::Ref<eng::Joystick> P1;
    float InputXP1 = 0, InputZP1 = 0;
    eng::Ref<eng::Joystick> P2;
    float InputXP2 = 0, InputZP2 = 0;
    eng::Ref<eng::Rigidbody2D> rigiP2;  // player 2's root body; empty outside two-player
    eng::Ref<eng::Object> trackcam;     // the follow camera, hidden until the first move

    void move2();
    void move();
    void moveP1();
    void moveP2();
    /// Flings player 1's (player 2's) body along `local`, strongly.
    void Bullet(eng::Vec2 local);
    void Bullet2(eng::Vec2 local);
    /// The same with a lower factor; called every frame by flying effects.
    void BulletClone(eng::Vec2 local);
    void BulletClone2(eng::Vec2 local);

    void start() override;
    void fixedUpdate() override;

    static void describe(eng::TypeInfo<Pull>& t);

  private:
    /// One stick's step: commands into X and Z, the movement vector into `direction`,
    /// the body's velocity when the stick is pushed. True when the stored vector is not 0.
    bool step(eng::Joystick* stick, float& X, float& Z, eng::Vec2& direction,
              eng::Rigidbody2D* body);
    eng::Routine waitToZoomCamera();
};

/// On a fighter's root: every frame it tells the drive that its body is player 1's
/// (or player 2's, with `P2`), so a fighter created later takes over by itself. A dead
/// player gives the drive up: its limbs lie where they fell.
class FindController : public eng::Component {
    ENG_COMPONENT(FindController)
  public:
    eng::Ref<Pull> pull;
    bool P2 = false;

    void update() override;

    static void describe(eng::TypeInfo<FindController>& t);
};
