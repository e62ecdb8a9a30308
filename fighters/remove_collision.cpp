/*
 * At start, makes the colliders found under this object ignore one another, so the object's own
 * parts do not collide.
 */
#include "fighters/remove_collision.h"

#include "engine/physics/physics_world.h"

void RemoveCollision::start() {
    eng::PhysicsWorld* world = eng::PhysicsWorld::of(scene());
    if (!world) return;
    const std::vector<eng::Collider*> colliders = getComponentsInChildren<eng::Collider>(true);
    for (eng::Collider* a : colliders)
        for (eng::Collider* b : colliders) world->ignoreCollision(*a, *b);
}
