/*
 * Starts the round by handing `CreatePVP`'s button action to the shared home-button start, and
 * reports on the `LocalForPVP` which that same `CreatePVP` has running.
 */
#include "game/pvp_start.h"

#include "game/mode_start.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"

std::string buildPvp(eng::App& app, GameContent& content, bool autopilot) {
    // Two pilots are asked for, but none is added unless `autopilot` is set.
    return startFromHome(app, content, autopilot, true, &CreatePVP::ActionWavePVP);
}

nlohmann::ordered_json pvpReport(const eng::Scene& scene) {
    const auto* create = scene.findObjectOfType<CreatePVP>();
    const LocalForPVP* l = create ? create->running() : nullptr;
    if (!l) return nullptr;
    // What each player landed on the other.
    const auto landed = [](int player, int hits, int heads, int combo) {
        return nlohmann::ordered_json{
            {"player", player}, {"hits", hits}, {"headHits", heads}, {"combo", combo}};
    };
    // The sides cross: player 1's row is filled from the `P2` counters and player 2's from the
    // `P1` ones. A `winner` of 0 reads as "running", 2 as "over".
    return {{"mode", "pvp"},
            {"result", l->winner ? "over" : "running"},
            {"winner", l->winner},
            {"players",
             {landed(1, l->sumHitsP2, l->sumHitHeadsP2, l->comboP2),
              landed(2, l->sumHitsP1, l->sumHitHeadsP1, l->comboP1)}},
            {"weaponsLying", static_cast<int>(l->freeWeapons().size())}};
}
