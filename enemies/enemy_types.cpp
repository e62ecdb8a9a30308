#include "enemies/enemy_types.h"

#include "enemies/animation_controller_enemy.h"
#include "enemies/enemy_manager.h"

void registerEnemyTypes(eng::TypeRegistry& types) {
    types.add<EnemyManager>().add<AnimationControllerEnemy>();
}
