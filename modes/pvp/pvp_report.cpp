/*
 * Links a fighter to the two-player controller above it. start picks the side from the component
 * beside it, and the hit messages and the death check then pass on only what belongs to player 2.
 */
#include "modes/pvp/pvp_report.h"

#include "enemies/enemy_manager.h"
#include "fighters/player_manager.h"
#include "modes/pvp/local_for_pvp.h"

void PvpReport::start() {
    localPVP = getComponentInParent<LocalForPVP>();
    if (auto* one = getComponent<PlayerManager>()) {
        playerNumber = 1;
        if (localPVP) one->localPVP = localPVP->object();
        // With the reference cleared, update and both hit methods return early for this side.
        localPVP = nullptr;  // player 1 reports by itself
    } else if (getComponent<EnemyManager>()) {
        playerNumber = 2;
    }
}

void PvpReport::update() {
    if (!localPVP || playerNumber != 2) return;
    auto* two = getComponent<EnemyManager>();
    if (!two || two->HP > 0) return;
    localPVP->deathP2();
    // Dropping the reference makes the death a single report and also ends the passing on of hits.
    localPVP = nullptr;
}

void PvpReport::sumHit() {
    if (localPVP && playerNumber == 2) localPVP->sumHitP2();
}

void PvpReport::sumHitHead() {
    if (localPVP && playerNumber == 2) localPVP->sumHitHeadP2();
}

void PvpReport::describe(eng::TypeInfo<PvpReport>& t) {
    t.field("playerNumber", &PvpReport::playerNumber)
        .message("sumHit", &PvpReport::sumHit)
        .message("sumHitHead", &PvpReport::sumHitHead);
}
