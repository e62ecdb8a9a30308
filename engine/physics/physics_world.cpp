#include "engine/physics/physics_world.h"

#include <chrono>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/physics/shape_build.h"
#include "engine/platform/log.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Longest ray handed to Box2D: its tree walk needs finite end points.
constexpr float kMaxRayLength = 1.0e5f;

Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

uint64_t pairKey(uint32_t ida, uint32_t idb) {
    return ida < idb ? (uint64_t(ida) << 32) | idb : (uint64_t(idb) << 32) | ida;
}

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

/// A stamp of where an object sits: changes whenever the object or any ancestor changes
/// its own transform values or its parent.
uint64_t chainSig(const Object& o, int* depth = nullptr) {
    uint64_t h = 1469598103934665603ull;
    int d = 0;
    for (const Object* p = &o; p; p = p->parent(), ++d) {
        h = mix(h, reinterpret_cast<uintptr_t>(p));
        h = mix(h, p->transform().version());
    }
    if (depth) *depth = d;
    return h;
}

/// `x` brought into [-half, half] for a period of 2 * half; cheaper than remainder()
/// for the small turns of one step.
float wrap(float x, float half) {
    if (x >= -half && x <= half) return x;
    return std::remainder(x, 2 * half);
}

bool finitePose(b2Vec2 p, float a) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a);
}

/// The object's world pose on the plane: position and the angle of its local x axis.
void worldPose(const Object& o, b2Vec2& p, float& angle) {
    const Affine& w = o.transform().localToWorld();
    p.Set(w.t.x, w.t.y);
    angle = std::atan2(w.m[1][0], w.m[0][0]);
}

/// Moves the object so that its world pose on the plane becomes (p, angle), keeping its
/// local depth and scale; one transform change.
void writePose(Object& o, b2Vec2 p, float angle) {
    Transform& t = o.transform();
    Vec3 e = t.localEulerAngles();
    const Vec3 s = t.localScale();
    Object* parent = o.parent();
    if (e.x == 0 && e.y == 0 && s.x != 0) {
        // Turned about z only: solve for the local values through the parent's plane map
        // without composing this object's own placement.
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, zx = 0, zy = 0;
        if (parent) {
            const Affine& w = parent->transform().localToWorld();
            a = w.m[0][0], b = w.m[0][1], c = w.m[1][0], d = w.m[1][1];
            zx = w.m[0][2], zy = w.m[1][2], tx = w.t.x, ty = w.t.y;
        }
        const float det = a * d - b * c;
        if (std::fabs(det) > 1e-8f) {
            const float inv = 1 / det;
            // The local x axis must map onto the direction `angle`.
            const float dx = std::cos(angle), dy = std::sin(angle);
            float ux = (d * dx - b * dy) * inv, uy = (a * dy - c * dx) * inv;
            if (s.x < 0) ux = -ux, uy = -uy;
            e.z = std::atan2(uy, ux) * kRadToDeg;
            Vec3 lp = t.localPosition();
            const float rx = p.x - tx - zx * lp.z, ry = p.y - ty - zy * lp.z;
            lp.x = (d * rx - b * ry) * inv;
            lp.y = (a * ry - c * rx) * inv;
            t.setLocal(lp, e, s);
            return;
        }
    }
    const Affine& w = t.localToWorld();
    const Vec3 target{p.x, p.y, w.t.z};
    const float current = std::atan2(w.m[1][0], w.m[0][0]);
    const float delta = wrap(angle - current, kPi) * kRadToDeg;
    // Below a mirror a turn about z shows the other way round on the plane.
    const bool flipped = (w.det2D() < 0) != (s.x * s.y < 0);
    e.z = wrap(e.z + (flipped ? -delta : delta), 180.0f);
    const Vec3 local = parent ? parent->transform().worldToLocal().apply(target) : target;
    t.setLocal(local, e, s);
}

bool sameShape(const b2Shape& a, const b2Shape& b) {
    constexpr float eps = 1e-5f;
    auto near = [](b2Vec2 x, b2Vec2 y) {
        return std::fabs(x.x - y.x) <= eps && std::fabs(x.y - y.y) <= eps;
    };
    if (a.GetType() != b.GetType()) return false;
    if (a.GetType() == b2Shape::e_circle) {
        const auto& ca = static_cast<const b2CircleShape&>(a);
        const auto& cb = static_cast<const b2CircleShape&>(b);
        return near(ca.m_p, cb.m_p) && std::fabs(ca.m_radius - cb.m_radius) <= eps;
    }
    const auto& pa = static_cast<const b2PolygonShape&>(a);
    const auto& pb = static_cast<const b2PolygonShape&>(b);
    if (pa.m_count != pb.m_count) return false;
    for (int i = 0; i < pa.m_count; ++i)
        if (!near(pa.m_vertices[i], pb.m_vertices[i])) return false;
    return true;
}

/// Box2D only updates contacts of awake bodies: a shape that appears or changes wakes
/// the bodies it may now touch, so that their contacts begin in the next step.
void wakeAround(b2World& world, b2Fixture* f) {
    b2Body* own = f->GetBody();
    if (own->GetType() != b2_staticBody) {
        own->SetAwake(true);
        return;
    }
    struct Wake final : b2QueryCallback {
        bool ReportFixture(b2Fixture* other) override {
            if (other->GetBody()->GetType() != b2_staticBody) other->GetBody()->SetAwake(true);
            return true;
        }
    } wake;
    world.QueryAABB(&wake, f->GetAABB(0));
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        uint64_t key;
        Collider* a;  // the collider with the lower id
        Collider* b;
        b2Contact* contact;
        bool sensor;
        bool fresh;  // began in the step being reported
        // How the pair met, taken as it began (before the step resolved it).
        int pointCount;
        b2WorldManifold manifold;
        b2Vec2 velocityA, velocityB;  // of the bodies of `a` and `b`
        bool aIsFixtureA;
    };

    explicit Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0.0f, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground;  // carries every collider without a body above it

    std::vector<Rigidbody2D*> bodies;  // by depth, so that parents are written first
    std::vector<Collider*> colliders;
    std::vector<Joint2D*> joints;
    std::unordered_map<const Object*, Rigidbody2D*> bodyOwners;
    uint32_t nextId = 1;
    uint64_t stepCount = 0;
    bool topologyDirty = false;  // a body came or went: colliders look for theirs again
    bool orderDirty = false;
    bool newPairs = false;  // filters changed: look for new pairs before the step
    bool stepping = false;
    bool syncing = false;

    std::vector<Pair> touching;  // sorted by key
    std::vector<Pair> ended;     // ended inside the step being reported
    std::vector<Pair> pending;   // ended between steps, reported with the next step
    std::vector<Pair> bufPending, bufEnter, bufStay, bufExit;

    // ---- Box2D callbacks (inside the step, or inside a fixture or body removal) ----

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider* a = colliderOf(fa);
        const Collider* b = colliderOf(fb);
        if (!owner.layers_.collides(a->object().layer(), b->object().layer())) return false;
        const auto& list = a->ignored_.size() <= b->ignored_.size() ? a->ignored_ : b->ignored_;
        const Collider* other = &list == &a->ignored_ ? b : a;
        return std::find(list.begin(), list.end(), other) == list.end();
    }

    std::vector<Pair>::iterator find(uint64_t key) {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        return it != touching.end() && it->key == key ? it : touching.end();
    }

    void BeginContact(b2Contact* c) override {
        Collider* x = colliderOf(c->GetFixtureA());
        Collider* y = colliderOf(c->GetFixtureB());
        if (y->id_ < x->id_) std::swap(x, y);
        const uint64_t key = pairKey(x->id_, y->id_);
        const bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        if (it != touching.end() && it->key == key) {
            it->contact = c;
            return;
        }
        // Box2D may end and begin a pair again within one step (time of impact): the
        // step then reports it once, as it stood before the step and after it.
        auto again =
            std::find_if(ended.begin(), ended.end(), [key](const Pair& e) { return e.key == key; });
        if (stepping && again != ended.end() && again->sensor == sensor) {
            Pair p = *again;
            ended.erase(again);
            p.contact = c;
            touching.insert(it, p);
            return;
        }
        Pair p{key, x, y, c, sensor, true, 0, {}, {0, 0}, {0, 0}, true};
        if (!sensor) {
            p.pointCount = std::min(c->GetManifold()->pointCount, 2);
            c->GetWorldManifold(&p.manifold);
            p.aIsFixtureA = colliderOf(c->GetFixtureA()) == x;
            const b2Body* ba = (p.aIsFixtureA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
            const b2Body* bb = (p.aIsFixtureA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
            p.velocityA = ba->GetLinearVelocity();
            p.velocityB = bb->GetLinearVelocity();
        }
        touching.insert(it, p);
    }

    void EndContact(b2Contact* c) override {
        Collider* x = colliderOf(c->GetFixtureA());
        Collider* y = colliderOf(c->GetFixtureB());
        auto it = find(pairKey(x->id_, y->id_));
        if (it == touching.end()) return;
        Pair p = *it;
        p.contact = nullptr;
        touching.erase(it);
        (stepping ? ended : pending).push_back(p);
    }

    // ---- Delivery ----

    template <class F>
    static void toComponents(Object& o, F&& fn) {
        // By index: a callback may add components.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            if (c->alive()) fn(*c);
        }
    }

    /// The callback goes to the collider's object and to its body's object.
    template <class F>
    static void toSide(Collider& self, F&& fn) {
        Object& o = self.object();
        toComponents(o, fn);
        Rigidbody2D* rb = self.attached_;
        if (rb && rb->alive() && &rb->object() != &o) toComponents(rb->object(), fn);
    }

    static Vec2 bodyVelocity(const Collider& c) {
        const Rigidbody2D* rb = c.attached_;
        if (!rb || !rb->body_) return {};
        const b2Vec2 v = rb->body_->GetLinearVelocity();
        return {v.x, v.y};
    }

    static void sendTrigger(Kind k, Collider& self, Collider& other) {
        toSide(self, [&](Component& c) {
            if (k == Kind::Enter)
                c.onTriggerEnter(other);
            else if (k == Kind::Stay)
                c.onTriggerStay(other);
            else
                c.onTriggerExit(other);
        });
    }

    /// `selfIsA`: the side receiving it is the pair's `a`. `live`: the contact as it is
    /// now (stays); otherwise what was taken at the begin, or nothing (ends).
    static void sendCollision(Kind k, const Pair& p, bool selfIsA, const b2Contact* live) {
        Collider& self = selfIsA ? *p.a : *p.b;
        Collider& other = selfIsA ? *p.b : *p.a;
        Collision col;
        col.collider = &other;
        col.rigidbody = other.attached_;
        col.object = &other.object();
        col.ownCollider = &self;
        const b2WorldManifold* wm = nullptr;
        b2WorldManifold now;
        bool selfIsFixtureA = selfIsA == p.aIsFixtureA;
        if (live) {
            live->GetWorldManifold(&now);
            wm = &now;
            col.pointCount = std::min(live->GetManifold()->pointCount, 2);
            selfIsFixtureA = colliderOf(const_cast<b2Contact*>(live)->GetFixtureA()) == &self;
            col.relativeVelocity = bodyVelocity(other) - bodyVelocity(self);
        } else if (k == Kind::Enter) {
            wm = &p.manifold;
            col.pointCount = p.pointCount;
            const b2Vec2 rv = selfIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
            col.relativeVelocity = {rv.x, rv.y};
        } else {
            col.relativeVelocity = bodyVelocity(other) - bodyVelocity(self);
        }
        if (wm) {
            // Box2D's normal points from fixture A to fixture B.
            const Vec2 n = selfIsFixtureA ? Vec2{-wm->normal.x, -wm->normal.y}
                                          : Vec2{wm->normal.x, wm->normal.y};
            for (int i = 0; i < col.pointCount; ++i)
                col.points[i] = {{wm->points[i].x, wm->points[i].y}, n, wm->separations[i]};
        }
        toSide(self, [&](Component& c) {
            if (k == Kind::Enter)
                c.onCollisionEnter(col);
            else if (k == Kind::Stay)
                c.onCollisionStay(col);
            else
                c.onCollisionExit(col);
        });
    }

    void send(Kind k, const Pair& p) {
        if (!p.a->alive() || !p.b->alive()) return;
        if (k != Kind::Exit && p.contact) {
            // A callback before this one may have ended the pair; it then reports its end.
            auto it = find(p.key);
            if (it == touching.end() || it->contact != p.contact) return;
        }
        if (p.sensor) {
            sendTrigger(k, *p.a, *p.b);
            sendTrigger(k, *p.b, *p.a);
        } else {
            const b2Contact* live = k == Kind::Stay ? p.contact : nullptr;
            sendCollision(k, p, true, live);
            sendCollision(k, p, false, live);
        }
    }

    void deliver() {
        bufPending.clear();
        bufPending.swap(pending);
        // A pair that Box2D dropped between steps (a body changed type, a collider moved to
        // another body, was switched off and on) and that began again as the same kind of
        // contact never stopped touching for the game: no end, no begin, it stays.
        std::erase_if(bufPending, [&](const Pair& p) {
            auto it = find(p.key);
            if (it == touching.end() || !it->fresh || it->sensor != p.sensor) return false;
            it->fresh = false;
            return true;
        });
        bufEnter.clear();
        bufStay.clear();
        bufExit.clear();
        for (Pair& p : touching) {
            (p.fresh ? bufEnter : bufStay).push_back(p);
            p.fresh = false;
        }
        bool unsorted = false;
        for (const Pair& p : ended) {
            if (p.fresh) {
                bufEnter.push_back(p);  // began and ended within the step
                unsorted = true;
            }
            bufExit.push_back(p);
        }
        ended.clear();
        auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
        if (unsorted) std::stable_sort(bufEnter.begin(), bufEnter.end(), byKey);
        std::stable_sort(bufExit.begin(), bufExit.end(), byKey);
        std::stable_sort(bufPending.begin(), bufPending.end(), byKey);
        for (const Pair& p : bufPending) send(Kind::Exit, p);
        for (const Pair& p : bufEnter) send(Kind::Enter, p);
        for (const Pair& p : bufStay) send(Kind::Stay, p);
        for (const Pair& p : bufExit) send(Kind::Exit, p);
    }

    /// Reports now the ends still owed to a collider that is going away for good.
    void flush(Collider& c) {
        std::vector<Pair> mine;
        std::erase_if(pending, [&](const Pair& p) {
            if (p.a != &c && p.b != &c) return false;
            mine.push_back(p);
            return true;
        });
        for (const Pair& p : mine) send(Kind::Exit, p);
    }

    // ---- Bodies, fixtures and joints ----

    Rigidbody2D* resolveBody(const Object& o) const {
        for (const Object* p = &o; p; p = p->parent()) {
            auto it = bodyOwners.find(p);
            if (it != bodyOwners.end()) return it->second;
        }
        return nullptr;
    }

    Rigidbody2D* ancestorBody(const Rigidbody2D& rb) const {
        const Object* p = rb.object().parent();
        return p ? resolveBody(*p) : nullptr;
    }

    void destroyFixture(Collider& c) {
        if (!c.fixture_) return;
        b2Fixture* f = c.fixture_;
        c.fixture_ = nullptr;
        b2Body* body = f->GetBody();
        body->DestroyFixture(f);
        ensureMass(body);
    }

    void teleport(Rigidbody2D& rb) {
        b2Vec2 p;
        float a;
        worldPose(rb.object(), p, a);
        if (!finitePose(p, a)) {
            rb.reportOnce("its placement is not a number; the body stays where it was");
            return;
        }
        b2Body* b = rb.body_;
        // Keep the body's angle continuous: it may have turned many times.
        a = b->GetAngle() + std::remainder(a - b->GetAngle(), 2 * kPi);
        const b2Vec2 q = b->GetPosition();
        if (std::fabs(q.x - p.x) < 1e-5f && std::fabs(q.y - p.y) < 1e-5f &&
            std::fabs(b->GetAngle() - a) < 1e-6f)
            return;
        b->SetTransform(p, a);
        b->SetAwake(true);
        rb.lastPos_ = p;
        rb.lastAngle_ = a;
    }

    void refreshCollider(Collider& c, uint64_t sig) {
        Rigidbody2D* rb = resolveBody(c.object());
        b2Body* body = rb ? rb->body_ : ground;
        // A body elsewhere came or went: nothing to redo for a collider that stays put.
        if (c.fixture_ && c.body_ == body && !c.recreate_ && !c.dirty_ && sig == c.chainSig_) {
            c.attached_ = rb;
            return;
        }
        if (c.fixture_ && (c.body_ != body || c.recreate_)) destroyFixture(c);
        c.recreate_ = false;
        c.dirty_ = false;
        c.attached_ = rb;
        c.body_ = body;
        c.chainSig_ = sig;

        ShapeBuild sb;
        sb.world = c.transform().localToWorld();
        sb.frame = body->GetTransform();
        const char* error = nullptr;
        bool ok = sb.placementFinite();
        if (!ok)
            error = "its placement is not a number";
        else
            ok = c.buildShape(sb, error);
        if (!ok) {
            if (error) c.reportOnce(error);
            destroyFixture(c);  // a shape too small to simulate waits to grow again
            return;
        }
        if (c.fixture_ && c.fixture_->GetShape()->GetType() != sb.shape().GetType())
            destroyFixture(c);
        if (!c.fixture_) {
            b2FixtureDef def;
            def.shape = &sb.shape();
            def.density = c.density_;
            def.friction = c.friction_;
            def.restitution = c.bounciness_;
            def.isSensor = c.isTrigger_;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            c.fixture_ = body->CreateFixture(&def);
            ensureMass(body);
            wakeAround(world, c.fixture_);
            return;
        }
        b2Shape* shape = c.fixture_->GetShape();
        if (sameShape(*shape, sb.shape())) return;
        // Changed in place so that its contacts go on.
        if (sb.circle)
            *static_cast<b2CircleShape*>(shape) = sb.disc;
        else
            *static_cast<b2PolygonShape*>(shape) = sb.poly;
        body->ResetMassData();
        ensureMass(body);
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the proxies
        wakeAround(world, c.fixture_);
    }

    void tryCreate(Joint2D& j) {
        Rigidbody2D* own = j.attachedRigidbody();
        Rigidbody2D* con = j.connectedBody();
        const char* error = nullptr;
        if (!own || !own->body_)
            error = "it has no simulated Rigidbody2D on its object";
        else if (!con || !con->body_)
            error = "its connected body is missing";
        else if (con == own)
            error = "it is connected to its own body";
        if (!error) {
            b2Joint* bj = j.create(world, *own, *con, error);
            if (bj) {
                bj->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
                j.joint_ = bj;
                return;
            }
        }
        if (!j.reported_) {
            j.reported_ = true;
            log::error(std::string(j.type().name) + " on \"" + j.object().path() +
                       "\" is inert: " + error);
        }
    }

    void releaseJoint(Joint2D& j) {
        if (!j.joint_) return;
        b2Joint* bj = j.joint_;
        j.joint_ = nullptr;
        world.DestroyJoint(bj);
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {
    if (of(scene)) {
        // Components only ever join the first world of their scene.
        log::error("PhysicsWorld: the scene has one already; this one stays empty");
        return;
    }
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
        rb->world_ = this;
        addBody(*rb);
    }
    for (auto* c : cols) {
        c->world_ = this;
        addCollider(*c);
    }
    for (auto* j : js) {
        j->world_ = this;
        addJoint(*j);
    }
}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody2D* rb : impl_->bodies) rb->world_ = nullptr, rb->body_ = nullptr;
    for (Collider* c : impl_->colliders)
        c->world_ = nullptr, c->fixture_ = nullptr, c->body_ = nullptr, c->attached_ = nullptr;
    for (Joint2D* j : impl_->joints) j->world_ = nullptr, j->joint_ = nullptr;
    impl_->world.SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::of(const Scene& scene) {
    return scene.system<PhysicsWorld>();
}

b2World& PhysicsWorld::box2d() {
    return impl_->world;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!finite(g)) {
        log::error("PhysicsWorld: gravity is not a number; kept as it was");
        return;
    }
    impl_->world.SetGravity(b2Vec2(g.x, g.y));
}

size_t PhysicsWorld::touchingPairCount() const {
    return impl_->touching.size();
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& m) {
    layers_ = m;
    for (Collider* c : impl_->colliders)
        if (c->fixture_) c->fixture_->Refilter();
    for (Rigidbody2D* rb : impl_->bodies)
        rb->body_->SetAwake(rb->body_->GetType() != b2_staticBody);
    impl_->newPairs = true;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    LayerMatrix m = layers_;
    m.setCollides(a, b, collide);
    setLayerMatrix(m);
}

void PhysicsWorld::layerChanged(Object& o) {
    for (const auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->fixture_) {
            c->fixture_->Refilter();
            wakeAround(impl_->world, c->fixture_);
            impl_->newPairs = true;
        }
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    auto link = [ignore](Collider& x, Collider* y) {
        auto it = std::find(x.ignored_.begin(), x.ignored_.end(), y);
        if (ignore && it == x.ignored_.end()) x.ignored_.push_back(y);
        if (!ignore && it != x.ignored_.end()) x.ignored_.erase(it);
    };
    link(a, &b);
    if (&a != &b) link(b, &a);
    for (Collider* c : {&a, &b})
        if (c->fixture_) {
            c->fixture_->Refilter();
            wakeAround(impl_->world, c->fixture_);
        }
    impl_->newPairs = true;
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    return std::find(a.ignored_.begin(), a.ignored_.end(), &b) != a.ignored_.end();
}

// ---- Registration ----

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    Impl& m = *impl_;
    b2BodyDef def;
    def.type = rb.bodyType_ == BodyType::Static      ? b2_staticBody
               : rb.bodyType_ == BodyType::Kinematic ? b2_kinematicBody
                                                     : b2_dynamicBody;
    float angle;
    worldPose(rb.object(), def.position, angle);
    if (!finitePose(def.position, angle)) {
        rb.reportOnce("its placement is not a number; the body starts at the origin");
        def.position.SetZero();
        angle = 0;
    }
    def.angle = angle;
    def.gravityScale = std::isfinite(rb.gravityScale_) ? rb.gravityScale_ : 1.0f;
    def.linearDamping = rb.linearDamping();
    def.angularDamping = rb.angularDamping();
    def.fixedRotation = rb.freezeRotation_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = m.world.CreateBody(&def);
    ensureMass(rb.body_);
    if (rb.id_ == 0) rb.id_ = m.nextId++;
    rb.hasMove_ = false;
    rb.chainSig_ = chainSig(rb.object(), &rb.depth_);
    rb.lastPos_ = def.position;
    rb.lastAngle_ = angle;
    rb.parentBody_ = nullptr;
    m.bodies.push_back(&rb);
    m.bodyOwners.emplace(&rb.object(), &rb);
    m.orderDirty = true;
    m.topologyDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    Impl& m = *impl_;
    b2Body* body = rb.body_;
    if (!body) return;
    for (b2JointEdge* je = body->GetJointList(); je;) {
        b2Joint* bj = je->joint;
        je = je->next;
        reinterpret_cast<Joint2D*>(bj->GetUserData().pointer)->joint_ = nullptr;
        m.world.DestroyJoint(bj);
    }
    for (Collider* c : m.colliders)
        if (c->attached_ == &rb || c->body_ == body) {
            m.destroyFixture(*c);
            c->attached_ = nullptr;
            c->body_ = nullptr;
            c->dirty_ = true;
        }
    m.world.DestroyBody(body);
    rb.body_ = nullptr;
    m.bodies.erase(std::remove(m.bodies.begin(), m.bodies.end(), &rb), m.bodies.end());
    for (Rigidbody2D* other : m.bodies)
        if (other->parentBody_ == &rb) other->parentBody_ = nullptr;
    rb.parentBody_ = nullptr;
    auto it = m.bodyOwners.find(&rb.object());
    if (it != m.bodyOwners.end() && it->second == &rb) {
        m.bodyOwners.erase(it);
        for (Rigidbody2D* other : m.bodies)
            if (&other->object() == &rb.object()) {
                m.bodyOwners.emplace(&other->object(), other);
                break;
            }
    }
    m.topologyDirty = true;
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D& rb) {
    const BodyType t = rb.bodyType_;
    b2Body* b = rb.body_;
    b->SetType(t == BodyType::Static      ? b2_staticBody
               : t == BodyType::Kinematic ? b2_kinematicBody
                                          : b2_dynamicBody);
    ensureMass(b);
    // Box2D drops the body's contacts; they are found again before the next step.
    impl_->newPairs = true;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) wakeAround(impl_->world, f);
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.id_ == 0) c.id_ = impl_->nextId++;
    c.dirty_ = true;
    impl_->colliders.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& m = *impl_;
    m.destroyFixture(c);
    c.attached_ = nullptr;
    c.body_ = nullptr;
    m.colliders.erase(std::remove(m.colliders.begin(), m.colliders.end(), &c), m.colliders.end());
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    impl_->flush(c);
}

void PhysicsWorld::addJoint(Joint2D& j) {
    if (j.id_ == 0) j.id_ = impl_->nextId++;
    impl_->joints.push_back(&j);
}

void PhysicsWorld::removeJoint(Joint2D& j) {
    Impl& m = *impl_;
    m.releaseJoint(j);
    m.joints.erase(std::remove(m.joints.begin(), m.joints.end(), &j), m.joints.end());
}

// ---- The step ----

void PhysicsWorld::sync() {
    Impl& m = *impl_;
    if (m.syncing || m.stepping) return;
    m.syncing = true;

    for (Rigidbody2D* rb : m.bodies) {
        int depth;
        const uint64_t sig = chainSig(rb->object(), &depth);
        if (sig != rb->chainSig_) {
            m.teleport(*rb);
            rb->chainSig_ = sig;
            rb->parentBody_ = m.ancestorBody(*rb);
        } else if (m.topologyDirty) {
            rb->parentBody_ = m.ancestorBody(*rb);
        }
        if (depth != rb->depth_) {
            rb->depth_ = depth;
            m.orderDirty = true;
        }
    }
    if (m.orderDirty) {
        std::stable_sort(
            m.bodies.begin(), m.bodies.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
                return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->id_ < b->id_;
            });
        m.orderDirty = false;
    }

    for (Collider* c : m.colliders) {
        const uint64_t sig = chainSig(c->object());
        if (m.topologyDirty || c->dirty_ || sig != c->chainSig_) m.refreshCollider(*c, sig);
    }
    m.topologyDirty = false;

    for (Joint2D* j : m.joints)
        if (!j->joint_ && !j->broken_) m.tryCreate(*j);

    m.syncing = false;
}

void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    if (!(dt > 0)) return;
    sync();

    // Rotation moves ride on the angular velocity for this one step.
    for (Rigidbody2D* rb : m.bodies) {
        if (!rb->hasMove_) continue;
        rb->hasMove_ = false;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(b->GetPosition(), rb->moveTarget_);
            rb->moveOmega_ = 0;
            continue;
        }
        const float omega = (rb->moveTarget_ - b->GetAngle()) / dt;
        rb->moveOmega_ = omega - b->GetAngularVelocity();
        b->SetAngularVelocity(omega);
        b->SetAngularDamping(0);  // the move lands exactly; damping resumes after it
        b->SetAwake(true);
        rb->hasMove_ = true;  // still owed its restore below
    }

    if (m.newPairs) {
        // Pairs allowed again by a filter change meet in this very step.
        const_cast<b2ContactManager&>(m.world.GetContactManager()).FindNewContacts();
        m.newPairs = false;
    }
    m.stepping = true;
    const auto stepStart = std::chrono::steady_clock::now();
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    box2dSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    m.stepping = false;
    ++m.stepCount;

    for (Rigidbody2D* rb : m.bodies) {
        if (!rb->hasMove_) continue;
        rb->hasMove_ = false;
        b2Body* b = rb->body_;
        b->SetAngularVelocity(b->GetAngularVelocity() - rb->moveOmega_);
        b->SetAngularDamping(rb->angularDamping());
    }

    // Poses back to the transforms, parents first; a body below a moved one is written
    // too so that it keeps its own world pose.
    bool wrote = false;
    for (Rigidbody2D* rb : m.bodies) {
        const b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        const bool moved = p.x != rb->lastPos_.x || p.y != rb->lastPos_.y || a != rb->lastAngle_;
        if (!moved && !(rb->parentBody_ && rb->parentBody_->writtenAt_ == m.stepCount)) continue;
        writePose(rb->object(), p, a);
        rb->lastPos_ = p;
        rb->lastAngle_ = a;
        rb->writtenAt_ = m.stepCount;
        wrote = true;
    }
    if (wrote) {
        for (Rigidbody2D* rb : m.bodies) rb->chainSig_ = chainSig(rb->object());
        for (Collider* c : m.colliders) c->chainSig_ = chainSig(c->object());
    }

    const float invDt = 1.0f / dt;
    for (Joint2D* j : m.joints) {
        if (!j->joint_) continue;
        if (!(j->breakForce_ < std::numeric_limits<float>::infinity()) &&
            !(j->breakTorque_ < std::numeric_limits<float>::infinity()))
            continue;
        const float force = j->joint_->GetReactionForce(invDt).Length();
        const float torque = std::fabs(j->joint_->GetReactionTorque(invDt));
        if (force > j->breakForce_ || torque > j->breakTorque_) {
            m.releaseJoint(*j);
            j->broken_ = true;
            scene_.destroy(*j);
        }
    }

    m.deliver();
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
    impl_->world.RayCast(&cb, p1, p2);
    if (!cb.best) return std::nullopt;
    RaycastHit hit;
    hit.collider = colliderOf(cb.best);
    hit.rigidbody = hit.collider->attached_;
    hit.point = {cb.point.x, cb.point.y};
    hit.normal = {cb.normal.x, cb.normal.y};
    hit.distance = cb.fraction * len;
    return hit;
}

}  // namespace eng
