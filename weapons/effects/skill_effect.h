#pragma once
/// What every skill effect shares: its side is its own tag ("skillP" or "skillE"), it may
/// take its side's layer, it passes through its own side, moves along its right axis,
/// spins, explodes into a copy of an explosion template and ends on a life timer.
#include <string>
#include <string_view>

#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class Pull;
namespace eng {
class Collider;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class SkillEffect : public eng::Component {
  public:
    /// "skillP" → layer 8, "skillE" → layer 10; any other tag keeps the layer.
    static void takeSideLayer(eng::Object& o);

  protected:
    float dt() const;
    /// The right axis in world space, taken afresh (a spinning effect turns its flight).
    eng::Vec2 forward() const;
    /// Turns the object clockwise (as the player sees it) by `degrees`; negative turns
    /// counter-clockwise.
    void spin(float degrees);
    /// True for the own side's skills, limbs and weapons, which an effect passes through.
    bool ownSide(const eng::Object* other) const;
    /// A copy of `prefab` at the own position with no rotation, fighting on the own side;
    /// null (and nothing made) when `prefab` is not set.
    eng::Object* explode(const eng::Ref<eng::Object>& prefab);
    /// Ends the object `seconds` of game time from the first call; later calls change
    /// nothing. The end holds even while the object is switched off, so an effect that
    /// deactivates itself is still cleared away.
    void startLife(float seconds);
    void end();
    void play(std::string_view sound) const;
    void stop(std::string_view sound) const;
    /// Drives the fighter of the own side through the joystick drive: `Bullet` (strong)
    /// or `BulletClone` for "skillP" (player 1), `Bullet2`/`BulletClone2` for "skillE"
    /// (player 2, when there is one).
    void drive(Pull* pull, eng::Vec2 direction, bool strong) const;

  private:
    bool lifeStarted_ = false;
};

/// The own sprite and collider of `c`'s object (each may be missing).
eng::SpriteRenderer* ownSprite(const eng::Component& c);
eng::Collider* ownCollider(const eng::Component& c);
