#pragma once
/// The freeze power's effect on a battle's enemies, shared by the battle controllers.
#include <vector>

class EnemyManager;

/// Frozen enemies stand still as static bodies with their steering off; thawed ones move
/// and steer again.
void setFrozen(const std::vector<EnemyManager*>& enemies, bool frozen);
