#pragma once
// Internal to the physics layer: a pass that only the world's own parts can make, so
// that the components' physics links open to them and to nothing else.

namespace eng {

class PhysicsKey {
    friend class PhysicsWorld;
    friend class ContactLedger;
    friend class BodySync;
    friend class ShapeBuilder;
    PhysicsKey() = default;
};

}  // namespace eng
