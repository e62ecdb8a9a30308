/*
 * Registers the concrete physics components by type; the abstract Joint2D is left out, having no
 * instances.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/physics_world.h"

namespace eng {

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<Rigidbody2D>()
        .add<BoxCollider2D>()
        .add<CircleCollider2D>()
        .add<HingeJoint2D>()
        .add<DistanceJoint2D>();
}

}  // namespace eng
