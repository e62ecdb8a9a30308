#pragma once
/// The physics components templates may name.
#include "engine/scene/reflection.h"

namespace eng {

/// Adds Rigidbody2D, BoxCollider2D, CircleCollider2D, HingeJoint2D and DistanceJoint2D.
void registerPhysicsTypes(TypeRegistry& types);

}  // namespace eng
