/*
 * Switches each enemy's body type and AI together, skipping whichever of the two it lacks; the
 * list must hold no null pointers.
 */
#include "modes/freeze.h"

#include "enemies/ai.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/rigidbody.h"

void setFrozen(const std::vector<EnemyManager*>& enemies, bool frozen) {
    for (EnemyManager* e : enemies) {
        if (e->rb2d) e->rb2d->setBodyType(frozen ? eng::BodyType::Static : eng::BodyType::Dynamic);
        if (auto* ai = e->getComponent<AI>()) ai->setEnabled(!frozen);
    }
}
