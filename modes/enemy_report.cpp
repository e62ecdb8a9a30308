/*
 * Turns one enemy's hits and death into calls on the battle's Local, which it looks up once at
 * start.
 */
#include "modes/enemy_report.h"

#include "enemies/enemy_manager.h"
#include "modes/local.h"

void EnemyReport::start() {
    local = getComponentInParent<Local>();
    enemy_ = getComponent<EnemyManager>();
}

void EnemyReport::update() {
    if (reported || !enemy_ || enemy_->HP > 0) return;
    // Set before the call so the death counts once; hits arriving afterwards are dropped.
    reported = true;
    if (local) local->death();
}

void EnemyReport::sumHit() {
    if (local && !reported) local->sumHit();
}

void EnemyReport::sumHitHead() {
    if (local && !reported) local->sumHitHead();
}

void EnemyReport::describe(eng::TypeInfo<EnemyReport>& t) {
    t.field("reported", &EnemyReport::reported)
        .message("sumHit", &EnemyReport::sumHit)
        .message("sumHitHead", &EnemyReport::sumHitHead);
}
