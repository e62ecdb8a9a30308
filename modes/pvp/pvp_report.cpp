#include "modes/pvp/pvp_report.h"

#include "enemies/enemy_manager.h"
#include "fighters/player_manager.h"
#include "modes/pvp/local_for_pvp.h"

void PvpReport::start() {
    localPVP = getComponentInParent<LocalForPVP>();
    if (getComponent<PlayerManager>())
        playerNumber = 1;
    else if (getComponent<EnemyManager>())
        playerNumber = 2;
}

void PvpReport::update() {
    if (!localPVP) return;
    bool dead = false;
    if (playerNumber == 1) {
        if (auto* p = getComponent<PlayerManager>()) dead = p->trueDeath;
    } else if (playerNumber == 2) {
        if (auto* e = getComponent<EnemyManager>()) dead = e->HP <= 0;
    }
    if (!dead) return;
    if (playerNumber == 1)
        localPVP->deathP1();
    else
        localPVP->deathP2();
    localPVP = nullptr;
}

void PvpReport::sumHit() {
    if (!localPVP) return;
    if (playerNumber == 1) localPVP->sumHitP1();
    if (playerNumber == 2) localPVP->sumHitP2();
}

void PvpReport::sumHitHead() {
    if (!localPVP) return;
    if (playerNumber == 1) localPVP->sumHitHeadP1();
    if (playerNumber == 2) localPVP->sumHitHeadP2();
}

void PvpReport::describe(eng::TypeInfo<PvpReport>& t) {
    t.field("playerNumber", &PvpReport::playerNumber)
        .message("sumHit", &PvpReport::sumHit)
        .message("sumHitHead", &PvpReport::sumHitHead);
}
