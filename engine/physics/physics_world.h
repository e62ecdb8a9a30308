#pragma once
/// PhysicsWorld: the scene's 2D physics over Box2D. Add it with
/// `scene.addSystem<PhysicsWorld>(scene)` (or with a WorldDef). Each fixed step it brings
/// Box2D up to date with the scene (new and removed bodies, colliders and joints,
/// teleports, changed shapes and layers), steps with the definition's gravity and
/// iterations, hands the body poses to the transforms (parents before children; written
/// when anybody first reads or changes a transform), breaks overloaded joints and then
/// delivers the contact callbacks of the step: ends left over
/// from changes made between steps, then begins, stays and ends, each ordered by the
/// pair's colliders.
///
/// A callback goes to every component of the collider's object and, when different, of
/// the object that owns its body, with the other collider as argument; both colliders of
/// a pair get one. Stay comes once per step per touching pair, from the step after the
/// begin. A collider that is disabled or whose object is deactivated ends its contacts
/// at the next step; one that is destroyed ends them as it goes. A contact that Box2D
/// remakes between steps (a body changes type, a collider joins another body) and that
/// still holds at the next step simply goes on.
///
/// Two colliders meet when their objects' layers meet in the layer matrix, the pair is
/// not ignored, they are on different bodies and one of the bodies is dynamic. Contacts
/// are found at the start of a step, where the previous step left the bodies.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

class b2World;

namespace eng {

class BodySync;
class ContactLedger;
class ShapeBuilder;

/// How a world is made, as Box2D describes its own: gravity in units per second squared
/// and the solver's iterations per step (at least 1 each).
struct WorldDef {
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
};

class PhysicsWorld final : public SceneSystem {
  public:
    /// Takes in the physics components already active in `scene`. A definition with a
    /// gravity that is not a number or fewer than one iteration is logged and its default
    /// values are used instead.
    explicit PhysicsWorld(Scene& scene, const WorldDef& def = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The scene's world, or null when it has none.
    static PhysicsWorld* of(const Scene& scene);

    void fixedStep(float dt) override;
    void layerChanged(Object& o) override;
    void writeHeldPoses() override;

    const WorldDef& definition() const { return def_; }
    Vec2 gravity() const;
    void setGravity(Vec2 g);

    const LayerMatrix& layerMatrix() const { return layers_; }
    void setLayerMatrix(const LayerMatrix& m);
    void setLayerCollision(int a, int b, bool collide);

    /// The two colliders never meet while set (a collider may be paired with itself);
    /// a touching pair ends at the next step. Forgotten when either is destroyed.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    /// The closest collider on a layer in `layerMask` along the ray, within `length`
    /// (at most 100,000 units). Triggers count unless `hitTriggers` is false; a collider
    /// the ray starts inside is not hit. A zero or non-finite direction, a non-finite
    /// origin or a length that is not positive hits nothing.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction,
                                      float length = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    /// Brings Box2D up to date with the scene now; steps and queries do it themselves.
    void sync();
    /// Brings in only the colliders waiting to join the body of `rb` (new, changed or
    /// moved since), for a mass asked for between steps; everything else waits for the
    /// step. A body that came or went since makes it a full sync.
    void takeInShapesOf(const Rigidbody2D& rb);

    /// Pairs of colliders touching after the last step.
    size_t touchingPairCount() const;
    /// Wall-clock seconds spent inside Box2D's own step since timing was turned on (for
    /// benchmarks). Off by default: two clock reads a step are a tenth of a page's frame.
    void timeBox2dSteps(bool on) { timeBox2d_ = on; }
    double box2dSeconds() const { return box2dSeconds_; }
    b2World& box2d();

  private:
    friend class Rigidbody2D;
    friend class Collider;
    friend class Joint2D;
    struct Hooks;

    // Called by the components as they join and leave.
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void bodyTypeChanged(Rigidbody2D& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderDestroyed(Collider& c);
    void addJoint(Joint2D& j);
    void removeJoint(Joint2D& j);

    void breakJoints(float dt);

    Scene& scene_;
    WorldDef def_;
    LayerMatrix layers_;
    bool timeBox2d_ = false;
    double box2dSeconds_ = 0;
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<Hooks> hooks_;  // Box2D's contact listener and filter
    std::unique_ptr<ContactLedger> contacts_;
    std::unique_ptr<BodySync> bodies_;
    std::unique_ptr<ShapeBuilder> shapes_;
    uint32_t nextId_ = 1;
    uint64_t stepCount_ = 0;
    bool topologyDirty_ = false;  // a body came or went: colliders look for theirs again
    bool newPairs_ = false;       // filters changed: look for new pairs before the step
    bool stepping_ = false;
    bool syncing_ = false;
};

}  // namespace eng
