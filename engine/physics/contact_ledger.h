#pragma once
// Internal to the physics layer: the pairs of colliders touching, kept from Box2D's
// begin and end reports, and the delivery of each step's callbacks in pair order.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace eng {

class Collider;

class ContactLedger {
  public:
    /// Box2D's reports; `stepping` tells a report from inside the step from one made by a
    /// change between steps (a fixture or body going, a body changing type).
    void begin(b2Contact* c, bool stepping);
    void end(b2Contact* c, bool stepping);
    /// The callbacks of the step just taken: ends left over from between steps, then
    /// begins, stays and ends, each ordered by the pair's colliders.
    void deliver();
    /// Reports now the ends still owed to a collider that is going away for good.
    void flush(Collider& c);
    size_t touchingCount() const { return touching_.size(); }

  private:
    struct Pair {
        uint64_t key;
        Collider* a;  // the collider with the lower id
        Collider* b;
        b2Contact* contact;
        bool sensor;
        bool fresh;  // began in the step being reported
        // How the pair met, taken as it began (before the step resolved it).
        bool aIsFixtureA;
        int pointCount;
        b2WorldManifold manifold;
        b2Vec2 velocityA, velocityB;  // of the bodies of `a` and `b`
    };
    /// A stay needs no begin record: it reads the live contact.
    struct Stay {
        uint64_t key;
        Collider* a;
        Collider* b;
        b2Contact* contact;
        bool sensor;
    };

    std::vector<Pair>::iterator find(uint64_t key);
    /// False when a callback before this one ended the pair or Box2D remade it.
    bool stillTouching(uint64_t key, const b2Contact* contact);
    void sendEnd(const Pair& p);
    void sendEnter(const Pair& p);
    void sendStay(const Stay& s);

    std::vector<Pair> touching_;  // sorted by key
    std::vector<Pair> ended_;     // ended inside the step being reported
    std::vector<Pair> pending_;   // ended between steps, reported with the next step
    std::vector<Pair> bufPending_, bufEnter_, bufExit_;
    std::vector<Stay> bufStay_;
};

}  // namespace eng
