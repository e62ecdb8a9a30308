/*
 * Runs a Box2D world for one scene and keeps the scene's bodies, colliders and joints linked to
 * it. sync() brings pending component changes into Box2D, and fixedStep() and raycast() call it
 * first so that they work on the current state. A step then solves, holds the new poses for the
 * transforms, breaks overloaded joints and delivers contact callbacks, in that order.
 * topologyDirty_ asks for a full refresh, newPairs_ for an early pair search, and syncing_ and
 * stepping_ keep sync() from running inside itself or inside the solver.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/physics/body_sync.h"
#include "engine/physics/contact_ledger.h"
#include "engine/physics/shape_build.h"
#include "engine/physics/shape_builder.h"
#include "engine/platform/log.h"

namespace eng {

namespace {
// Longest ray handed to Box2D: its tree walk needs finite end points.
constexpr float kMaxRayLength = 1.0e5f;

WorldDef checked(const WorldDef& def) {
    WorldDef d = def;
    const WorldDef fallback;
    if (!finite(d.gravity)) {
        log::error("PhysicsWorld: gravity is not a number; the default is used");
        d.gravity = fallback.gravity;
    }
    if (d.velocityIterations < 1 || d.positionIterations < 1) {
        log::error("PhysicsWorld: fewer than one solver iteration; the defaults are used");
        d.velocityIterations = fallback.velocityIterations;
        d.positionIterations = fallback.positionIterations;
    }
    return d;
}
}  // namespace

/// Box2D's callbacks, inside the step or inside a fixture or body removal.
struct PhysicsWorld::Hooks final : b2ContactListener, b2ContactFilter {
    explicit Hooks(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider* a = colliderOf(fa);
        const Collider* b = colliderOf(fb);
        if (!world.layers_.collides(a->object().layer(), b->object().layer())) return false;
        const auto& ia = a->link().ignored;
        const auto& ib = b->link().ignored;
        // ignoreCollision() records the pair on both sides, so searching one list is enough and
        // the shorter is taken: with 40 entries on a and 1 on b, b's list is searched for a.
        const auto& list = ia.size() <= ib.size() ? ia : ib;
        const Collider* other = &list == &ia ? b : a;
        return std::find(list.begin(), list.end(), other) == list.end();
    }
    void BeginContact(b2Contact* c) override { world.contacts_->begin(c, world.stepping_); }
    void EndContact(b2Contact* c) override { world.contacts_->end(c, world.stepping_); }
};

// box2d_ must be initialized after def_ and before bodies_ and shapes_, which are built on it;
// members initialize in the order the class declares them, not the order written here.
PhysicsWorld::PhysicsWorld(Scene& scene, const WorldDef& def)
    : scene_(scene),
      def_(checked(def)),
      box2d_(std::make_unique<b2World>(b2Vec2(def_.gravity.x, def_.gravity.y))),
      hooks_(std::make_unique<Hooks>(*this)),
      contacts_(std::make_unique<ContactLedger>()),
      bodies_(std::make_unique<BodySync>(*box2d_)),
      shapes_(std::make_unique<ShapeBuilder>(*box2d_, *bodies_)) {
    box2d_->SetContactListener(hooks_.get());
    box2d_->SetContactFilter(hooks_.get());
    if (of(scene)) {
        // Components only ever join the first world of their scene.
        log::error("PhysicsWorld: the scene has one already; this one stays empty");
        return;
    }
    scene.setPoseWriter(this);
    // Components enabled before the world existed join it now: bodies first, so that
    // colliders and joints find them.
    std::vector<Rigidbody2D*> rbs;
    std::vector<Collider*> cols;
    std::vector<Joint2D*> js;
    scene.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) rbs.push_back(rb);
            if (auto* col = dynamic_cast<Collider*>(c.get())) cols.push_back(col);
            if (auto* j = dynamic_cast<Joint2D*>(c.get())) js.push_back(j);
        }
    });
    for (auto* rb : rbs) {
        rb->link(PhysicsKey{}).world = this;
        addBody(*rb);
    }
    for (auto* c : cols) {
        c->link(PhysicsKey{}).world = this;
        addCollider(*c);
    }
    for (auto* j : js) {
        // The joint's onEnable found no world and left this null; unless it is set here, its
        // onDisable would not remove the joint.
        j->link(PhysicsKey{}).world = this;
        addJoint(*j);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // False for a second world on the same scene, which must not write out or unhook the first
    // one's poses.
    if (scene_.poseWriter() == this) {
        scene_.writeHeldPoses();
        scene_.setPoseWriter(nullptr);
    }
    // The components can outlive the world, so each link is cleared of pointers into Box2D memory
    // that is about to be freed.
    for (Rigidbody2D* rb : bodies_->all()) {
        BodyLink& l = rb->link(PhysicsKey{});
        l.world = nullptr;
        l.body = nullptr;
    }
    for (Collider* c : shapes_->colliders()) {
        ColliderLink& l = c->link(PhysicsKey{});
        l.world = nullptr;
        l.fixture = nullptr;
        l.body = nullptr;
        l.attached = nullptr;
    }
    for (Joint2D* j : shapes_->joints()) {
        JointLink& l = j->link(PhysicsKey{});
        l.world = nullptr;
        l.joint = nullptr;
    }
    // Keeps contact reports from reaching the ledger while the members are being destroyed.
    box2d_->SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::of(const Scene& scene) {
    return scene.system<PhysicsWorld>();
}

b2World& PhysicsWorld::box2d() {
    return *box2d_;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = box2d_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!finite(g)) {
        log::error("PhysicsWorld: gravity is not a number; kept as it was");
        return;
    }
    def_.gravity = g;
    box2d_->SetGravity(b2Vec2(g.x, g.y));
}

size_t PhysicsWorld::touchingPairCount() const {
    return contacts_->touchingCount();
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& m) {
    layers_ = m;
    // Refilter has Box2D ask ShouldCollide again for existing contacts. Box2D does not update a
    // contact between two sleeping bodies, so the bodies are woken too; otherwise a newly allowed
    // pair could lie unreported.
    for (Collider* c : shapes_->colliders())
        if (b2Fixture* f = c->link().fixture) f->Refilter();
    for (Rigidbody2D* rb : bodies_->all())
        rb->link().body->SetAwake(rb->link().body->GetType() != b2_staticBody);
    newPairs_ = true;
}

// Refilters every collider that has a fixture, so to change many pairs it is cheaper to edit one
// matrix and pass it to setLayerMatrix().
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    LayerMatrix m = layers_;
    m.setCollides(a, b, collide);
    setLayerMatrix(m);
}

// ShouldCollide reads the layer from the object, but Box2D asks only when a contact is made or
// refiltered, so existing contacts would go on under the old layer. A collider with no fixture has
// no contacts to filter.
void PhysicsWorld::layerChanged(Object& o) {
    for (const auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->link().fixture) {
            c->link().fixture->Refilter();
            ShapeBuilder::wakeAround(*box2d_, c->link().fixture);
            newPairs_ = true;
        }
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // Adds at most once, so the single erase fully removes the entry. The list lives on the
    // collider, so a pair may be set before either has a fixture.
    auto link = [ignore](Collider& x, Collider* y) {
        std::vector<Collider*>& list = x.link(PhysicsKey{}).ignored;
        auto it = std::find(list.begin(), list.end(), y);
        if (ignore && it == list.end()) list.push_back(y);
        if (!ignore && it != list.end()) list.erase(it);
    };
    link(a, &b);
    if (&a != &b) link(b, &a);
    for (Collider* c : {&a, &b})
        if (b2Fixture* f = c->link().fixture) {
            f->Refilter();
            ShapeBuilder::wakeAround(*box2d_, f);
        }
    newPairs_ = true;
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    const auto& list = a.link().ignored;
    return std::find(list.begin(), list.end(), &b) != list.end();
}

// ---- Registration ----

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    // Id 0 means not yet joined. An id is given on the first joining and kept on later ones;
    // bodies, colliders and joints draw from one counter.
    if (rb.link().id == 0) rb.link(PhysicsKey{}).id = nextId_++;
    bodies_->add(rb);
    topologyDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    if (!rb.link().body) return;
    if (rb.link().held) scene_.writeHeldPoses();  // its object keeps the body's last pose
    // Destroying a Box2D body also frees its fixtures and joints, so bodyGoing() has to come
    // before remove().
    shapes_->bodyGoing(rb);
    bodies_->remove(rb);
    topologyDirty_ = true;
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D& rb) {
    const BodyType t = rb.bodyType();
    b2Body* b = rb.link().body;
    b->SetType(t == BodyType::Static      ? b2_staticBody
               : t == BodyType::Kinematic ? b2_kinematicBody
                                          : b2_dynamicBody);
    // SetType recomputes the mass from the fixtures, so ensureMass() has to come after it.
    ensureMass(b);
    // Box2D drops the body's contacts; they are found again before the next step.
    newPairs_ = true;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        ShapeBuilder::wakeAround(*box2d_, f);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.link().id == 0) c.link(PhysicsKey{}).id = nextId_++;
    shapes_->addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    shapes_->removeCollider(c);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    // The ledger holds plain pointers to colliders in its pairs, so this must run while c still
    // exists.
    contacts_->flush(c);
}

void PhysicsWorld::addJoint(Joint2D& j) {
    if (j.link().id == 0) j.link(PhysicsKey{}).id = nextId_++;
    shapes_->addJoint(j);
}

void PhysicsWorld::removeJoint(Joint2D& j) {
    shapes_->removeJoint(j);
}

// ---- The step ----

void PhysicsWorld::sync() {
    // Box2D refuses changes to its world during a step, so a call made inside the step returns
    // without doing anything.
    if (syncing_ || stepping_) return;
    syncing_ = true;
    bodies_->takeIn(topologyDirty_);
    shapes_->refresh(topologyDirty_);
    topologyDirty_ = false;
    shapes_->makeJoints();
    syncing_ = false;
}

void PhysicsWorld::takeInShapesOf(const Rigidbody2D& rb) {
    // With bodies added or removed, a collider may belong to another body than before, so
    // refreshing just this one's shapes would not do.
    if (topologyDirty_) return sync();
    if (syncing_ || stepping_ || !rb.link().body) return;
    syncing_ = true;
    shapes_->refreshFor(rb);
    syncing_ = false;
}

void PhysicsWorld::fixedStep(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    sync();
    bodies_->beginMoves(dt);
    if (newPairs_) {
        // Pairs allowed again by a filter change meet in this very step: a body set where
        // it stands has Box2D look for new pairs as the step begins.
        b2Body& ground = shapes_->ground();
        ground.SetTransform(ground.GetPosition(), ground.GetAngle());
        newPairs_ = false;
    }
    stepping_ = true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point stepStart = timeBox2d_ ? Clock::now() : Clock::time_point{};
    box2d_->Step(dt, def_.velocityIterations, def_.positionIterations);
    if (timeBox2d_)
        box2dSeconds_ += std::chrono::duration<double>(Clock::now() - stepStart).count();
    stepping_ = false;
    ++stepCount_;
    bodies_->endMoves();

    // Poses for the transforms, written once anybody looks; they are no moves of the game's.
    if (bodies_->holdPoses(stepCount_, scene_)) shapes_->stampHeld();
    breakJoints(dt);
    // Runs with stepping_ off, so callbacks may change the scene or cast rays, and sync() works
    // for them. Coming after breakJoints(), they cannot alter a joint before its load has been
    // checked.
    contacts_->deliver();
}

void PhysicsWorld::writeHeldPoses() {
    if (bodies_->writeHeld()) shapes_->settle();
}

void PhysicsWorld::breakJoints(float dt) {
    const float invDt = 1.0f / dt;
    for (Joint2D* j : shapes_->joints()) {
        b2Joint* bj = j->link().joint;
        if (!bj) continue;
        // A limit of infinity or NaN fails its comparison; a joint for which both do is skipped
        // without computing its reaction.
        if (!(j->breakForce() < std::numeric_limits<float>::infinity()) &&
            !(j->breakTorque() < std::numeric_limits<float>::infinity()))
            continue;
        const float force = bj->GetReactionForce(invDt).Length();
        const float torque = std::fabs(bj->GetReactionTorque(invDt));
        // Over a step of 0.02 s an impulse of 0.3 is a force of 15: a break force of 10 gives way,
        // one of 20 holds. Merely reaching a limit does not break the joint.
        if (force > j->breakForce() || torque > j->breakTorque()) {
            shapes_->releaseJoint(*j);
            j->link(PhysicsKey{}).broken = true;
            scene_.destroy(*j);
        }
    }
}

// ---- Queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length,
                                                uint32_t layerMask, bool hitTriggers) {
    if (!finite(origin) || !finite(direction) || std::isnan(length) || !(length > 0))
        return std::nullopt;
    const float dl = direction.length();
    if (!(dl > 1e-6f)) return std::nullopt;
    sync();
    const Vec2 d = direction / dl;
    const float len = std::min(length, kMaxRayLength);

    struct Closest final : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        b2Fixture* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        // Returning -1 skips the fixture; returning its fraction clips the ray there, so later
        // reports can only be nearer and the last one kept is the closest. On a ray of length 10,
        // hits reported at 0.6 and then 0.25 leave 0.25, a distance of 2.5.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            const Collider* c = colliderOf(f);
            const int layer = c->object().layer();
            if (!((mask >> layer) & 1u)) return -1;
            if (f->IsSensor() && !triggers) return -1;
            best = f, point = p, normal = n, fraction = frac;
            return frac;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + d.x * len, origin.y + d.y * len);
    box2d_->RayCast(&cb, p1, p2);
    if (!cb.best) return std::nullopt;
    RaycastHit hit;
    hit.collider = colliderOf(cb.best);
    hit.rigidbody = hit.collider->link().attached;
    hit.point = {cb.point.x, cb.point.y};
    hit.normal = {cb.normal.x, cb.normal.y};
    hit.distance = cb.fraction * len;
    return hit;
}

}  // namespace eng
