/*
 * Registers the six enemy-side component types in one chained call; a new component of this folder
 * must be added to the chain.
 */
#include "enemies/enemy_types.h"

#include "enemies/ai.h"
#include "enemies/animation_controller_enemy.h"
#include "enemies/cotsume_controller.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_manager.h"

void registerEnemyTypes(eng::TypeRegistry& types) {
    types.add<EnemyManager>()
        .add<AnimationControllerEnemy>()
        .add<AI>()
        .add<CreateWeaponE>()
        .add<CotsumeController>()
        .add<CotsumeControllerEnemy>();
}
