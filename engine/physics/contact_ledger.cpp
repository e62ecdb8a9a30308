#include "engine/physics/contact_ledger.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_build.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {

uint64_t pairKey(uint32_t ida, uint32_t idb) {
    return ida < idb ? (uint64_t(ida) << 32) | idb : (uint64_t(idb) << 32) | ida;
}

template <class F>
void toComponents(Object& o, F&& fn) {
    // By index: a callback may add components.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->alive()) fn(*c);
    }
}

/// The callback goes to the collider's object and to its body's object.
template <class F>
void toSide(Collider& self, F&& fn) {
    Object& o = self.object();
    toComponents(o, fn);
    Rigidbody2D* rb = self.link().attached;
    if (rb && rb->alive() && &rb->object() != &o) toComponents(rb->object(), fn);
}

/// True when a component on the collider's object or its body's object has a stay
/// callback of its own: the others' are empty, so a side without one is skipped whole.
bool hearsStays(const Collider& self, ColliderLink& l, bool sensor) {
    const Rigidbody2D* rb = l.attached && l.attached->alive() ? l.attached : nullptr;
    const uint64_t version = self.scene().structureVersion();
    if (l.staysAt != version || l.staysBody != rb) {
        l.hearsCollisionStay = l.hearsTriggerStay = false;
        auto look = [&l](const Object& o) {
            for (const auto& c : o.components()) {
                if (!c->alive()) continue;
                const TypeDesc& t = c->type();
                l.hearsCollisionStay |= t.hasCollisionStay;
                l.hearsTriggerStay |= t.hasTriggerStay;
            }
        };
        look(self.object());
        if (rb && &rb->object() != &self.object()) look(rb->object());
        l.staysAt = version;
        l.staysBody = rb;
    }
    return sensor ? l.hearsTriggerStay : l.hearsCollisionStay;
}

Vec2 bodyVelocity(const Collider& c) {
    const Rigidbody2D* rb = c.link().attached;
    return rb ? rb->velocity() : Vec2{};
}

enum class Report { Enter, Stay, Exit };

void sendTrigger(Report k, Collider& self, Collider& other) {
    toSide(self, [&](Component& c) {
        if (k == Report::Enter)
            c.onTriggerEnter(other);
        else if (k == Report::Stay)
            c.onTriggerStay(other);
        else
            c.onTriggerExit(other);
    });
}

/// `wm`: where the pair touches (none for an end); `selfIsFixtureA`: which way Box2D's
/// normal points for the receiver.
void sendCollision(Report k, Collider& self, Collider& other, const b2WorldManifold* wm,
                   int pointCount, bool selfIsFixtureA, Vec2 relativeVelocity) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.link().attached;
    col.object = &other.object();
    col.ownCollider = &self;
    col.relativeVelocity = relativeVelocity;
    if (wm) {
        col.pointCount = pointCount;
        // Box2D's normal points from fixture A to fixture B.
        const Vec2 n =
            selfIsFixtureA ? Vec2{-wm->normal.x, -wm->normal.y} : Vec2{wm->normal.x, wm->normal.y};
        for (int i = 0; i < pointCount; ++i)
            col.points[i] = {{wm->points[i].x, wm->points[i].y}, n, wm->separations[i]};
    }
    toSide(self, [&](Component& c) {
        if (k == Report::Enter)
            c.onCollisionEnter(col);
        else if (k == Report::Stay)
            c.onCollisionStay(col);
        else
            c.onCollisionExit(col);
    });
}

}  // namespace

std::vector<ContactLedger::Pair>::iterator ContactLedger::find(uint64_t key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != touching_.end() && it->key == key ? it : touching_.end();
}

void ContactLedger::begin(b2Contact* c, bool stepping) {
    Collider* x = colliderOf(c->GetFixtureA());
    Collider* y = colliderOf(c->GetFixtureB());
    if (y->link().id < x->link().id) std::swap(x, y);
    const uint64_t key = pairKey(x->link().id, y->link().id);
    const bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    if (it != touching_.end() && it->key == key) {
        it->contact = c;
        return;
    }
    // Box2D may end and begin a pair again within one step (time of impact): the step
    // then reports it once, as it stood before the step and after it.
    auto again =
        std::find_if(ended_.begin(), ended_.end(), [key](const Pair& e) { return e.key == key; });
    if (stepping && again != ended_.end() && again->sensor == sensor) {
        Pair p = *again;
        ended_.erase(again);
        p.contact = c;
        touching_.insert(it, p);
        return;
    }
    Pair p{key, x, y, c, sensor, true, true, 0, {}, {0, 0}, {0, 0}};
    if (!sensor) {
        p.pointCount = std::min(c->GetManifold()->pointCount, 2);
        c->GetWorldManifold(&p.manifold);
        p.aIsFixtureA = colliderOf(c->GetFixtureA()) == x;
        const b2Body* ba = (p.aIsFixtureA ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
        const b2Body* bb = (p.aIsFixtureA ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
        p.velocityA = ba->GetLinearVelocity();
        p.velocityB = bb->GetLinearVelocity();
    }
    touching_.insert(it, p);
}

void ContactLedger::end(b2Contact* c, bool stepping) {
    const Collider* x = colliderOf(c->GetFixtureA());
    const Collider* y = colliderOf(c->GetFixtureB());
    auto it = find(pairKey(x->link().id, y->link().id));
    if (it == touching_.end()) return;
    Pair p = *it;
    p.contact = nullptr;
    touching_.erase(it);
    (stepping ? ended_ : pending_).push_back(p);
}

bool ContactLedger::stillTouching(uint64_t key, const b2Contact* contact) {
    if (!contact) return true;
    auto it = find(key);
    return it != touching_.end() && it->contact == contact;
}

void ContactLedger::sendEnd(const Pair& p) {
    if (!p.a->alive() || !p.b->alive()) return;
    if (p.sensor) {
        sendTrigger(Report::Exit, *p.a, *p.b);
        sendTrigger(Report::Exit, *p.b, *p.a);
        return;
    }
    sendCollision(Report::Exit, *p.a, *p.b, nullptr, 0, false,
                  bodyVelocity(*p.b) - bodyVelocity(*p.a));
    sendCollision(Report::Exit, *p.b, *p.a, nullptr, 0, false,
                  bodyVelocity(*p.a) - bodyVelocity(*p.b));
}

void ContactLedger::sendEnter(const Pair& p) {
    if (!p.a->alive() || !p.b->alive()) return;
    // A callback before this one may have ended the pair; it then reports its end.
    if (!stillTouching(p.key, p.contact)) return;
    if (p.sensor) {
        sendTrigger(Report::Enter, *p.a, *p.b);
        sendTrigger(Report::Enter, *p.b, *p.a);
        return;
    }
    const b2Vec2 rv = p.velocityB - p.velocityA;
    sendCollision(Report::Enter, *p.a, *p.b, &p.manifold, p.pointCount, p.aIsFixtureA,
                  {rv.x, rv.y});
    sendCollision(Report::Enter, *p.b, *p.a, &p.manifold, p.pointCount, !p.aIsFixtureA,
                  {-rv.x, -rv.y});
}

void ContactLedger::sendStay(const Stay& s) {
    if (!s.a->alive() || !s.b->alive()) return;
    if (!stillTouching(s.key, s.contact)) return;
    // Each side is asked right before its turn: the other side's callbacks may have added
    // a listener to it.
    if (s.sensor) {
        if (hearsStays(*s.a, s.a->link(PhysicsKey{}), true)) sendTrigger(Report::Stay, *s.a, *s.b);
        if (hearsStays(*s.b, s.b->link(PhysicsKey{}), true)) sendTrigger(Report::Stay, *s.b, *s.a);
        return;
    }
    for (Collider* self : {s.a, s.b}) {
        if (!hearsStays(*self, self->link(PhysicsKey{}), false)) continue;
        Collider& other = self == s.a ? *s.b : *s.a;
        // As it is now: an earlier callback may have moved the bodies.
        b2WorldManifold now;
        s.contact->GetWorldManifold(&now);
        sendCollision(Report::Stay, *self, other, &now,
                      std::min(s.contact->GetManifold()->pointCount, 2),
                      colliderOf(s.contact->GetFixtureA()) == self,
                      bodyVelocity(other) - bodyVelocity(*self));
    }
}

void ContactLedger::deliver() {
    bufPending_.clear();
    bufPending_.swap(pending_);
    // A pair that Box2D dropped between steps (a body changed type, a collider moved to
    // another body, was switched off and on) and that began again as the same kind of
    // contact never stopped touching for the game: no end, no begin, it stays.
    std::erase_if(bufPending_, [&](const Pair& p) {
        auto it = find(p.key);
        if (it == touching_.end() || !it->fresh || it->sensor != p.sensor) return false;
        it->fresh = false;
        return true;
    });
    bufEnter_.clear();
    bufStay_.clear();
    bufExit_.clear();
    for (Pair& p : touching_) {
        if (p.fresh)
            bufEnter_.push_back(p);
        else
            bufStay_.push_back({p.key, p.a, p.b, p.contact, p.sensor});
        p.fresh = false;
    }
    bool unsorted = false;
    for (const Pair& p : ended_) {
        if (p.fresh) {
            bufEnter_.push_back(p);  // began and ended within the step
            unsorted = true;
        }
        bufExit_.push_back(p);
    }
    ended_.clear();
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    if (unsorted) std::stable_sort(bufEnter_.begin(), bufEnter_.end(), byKey);
    std::stable_sort(bufExit_.begin(), bufExit_.end(), byKey);
    std::stable_sort(bufPending_.begin(), bufPending_.end(), byKey);
    for (const Pair& p : bufPending_) sendEnd(p);
    for (const Pair& p : bufEnter_) sendEnter(p);
    for (const Stay& s : bufStay_) sendStay(s);
    for (const Pair& p : bufExit_) sendEnd(p);
}

void ContactLedger::flush(Collider& c) {
    std::vector<Pair> mine;
    std::erase_if(pending_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        mine.push_back(p);
        return true;
    });
    for (const Pair& p : mine) sendEnd(p);
}

}  // namespace eng
