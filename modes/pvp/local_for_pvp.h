#pragma once
/// The two-player arena's controller, on the arena's root. It points the follow camera at
/// the fighters' group, counts the hits, head hits and best combos landed on each player,
/// announces the winner `timeDelayWin` + 1 seconds after the first death it notices
/// (player 2 when both are noticed in the same frame; later deaths change nothing), and
/// keeps weapons coming: every `timecloneBorn` seconds one drops at a random drop point
/// while fewer than `numberAcceptWeapon` lie free, otherwise a sweep is armed that clears
/// every free weapon `timecloneDestroy` seconds of armed time later.
///
/// Frame order: camera, both combo steps, winner check, weapon check.
#include <vector>

#include "enemies/enemy_counter.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "weapons/two_player_view.h"

class ControllerPvP;
class SystemDamage;
class WeaponManager;
struct Weapon;
namespace eng {
class FollowCamera;
}

class LocalForPVP : public EnemyCounter, public DropMarkers {
    ENG_COMPONENT(LocalForPVP)
  public:
    eng::Ref<eng::FollowCamera> camera;
    eng::Ref<eng::Object> group;             // the camera's target
    eng::Ref<eng::Object> played1, played2;  // spawn points
    eng::Ref<SystemDamage> system;
    eng::Ref<ControllerPvP> PVP;  // the two-player HUD; dropped once the winner is shown
    eng::Ref<WeaponManager> weaponManager;
    std::vector<eng::Ref<eng::Object>> localDropWeapon;
    int numberAcceptWeapon = 2;
    int numberW = 0;  // free weapons counted at the last check
    float timeToBornWeapon = 5;
    float timeToDestroyWeapon = 5;  // counts only while a sweep is armed
    float timecloneBorn = 0, timecloneDestroy = 0;
    bool checkToDestroyALL = false;
    std::vector<eng::Ref<eng::Object>> AllWeapon;  // weapons removed by sweeps, in order
    int sumHitsP1 = 0, sumHitHeadsP1 = 0;          // landed on player 1
    int sumHitsP2 = 0, sumHitHeadsP2 = 0;          // landed on player 2
    int comboP1 = 0, comboP2 = 0;
    int comboCloneP1 = 0, comboCloneP2 = 0;
    float comboTestTimeP1 = 0, comboTestTimeP2 = 0;
    float timetest = 0;  // the combo window, the referee's `timeCombo`
    bool Player1Death = false, Player2Death = false;
    eng::Vec3 localClone;  // where the last drop was
    eng::Ref<eng::Object> VFX1, VFX2;
    /// 1 or 2 once a winner popup went out (or would have, without a HUD); 0 before.
    int winner = 0;

    void onEnable() override;
    void start() override;
    void update() override;

    void sumHitP1();
    void sumHitHeadP1();
    void deathP1();
    void sumHitP2();
    void sumHitHeadP2();
    void deathP2();
    // Player 2 is the enemy side: what its fighter reports is player 2's.
    void sumHit() override { sumHitP2(); }
    void sumHitHead() override { sumHitHeadP2(); }
    void death() override { deathP2(); }

    void CheckALlWeaponOnMap();
    /// One weapon at a random drop point, hanging there for either player to pick up.
    /// Null when no candidate or template exists.
    eng::Object* DropWeapon();
    /// Every catalogue weapon at one drop point, hidden.
    void DropWeapon2();
    /// A catalogue weapon drawn from the candidates; null when there are none.
    const Weapon* RandomWeaponOrigin() const;
    /// A weapon template name drawn from the owned weapons and those costing at most
    /// 12500; empty when there are none.
    std::string RandomWeapon() const;
    /// Hides `VFX1` and `VFX2` (player 1 picked a weapon up).
    void hideDropMarkers() override;
    /// Free weapons under the arena now.
    std::vector<eng::Object*> freeWeapons() const;

    static void describe(eng::TypeInfo<LocalForPVP>& t);

  private:
    eng::Object* dropAt(const Weapon& w, bool hidden);
    void placeVFX();
    eng::Routine waitToSendP1();
    eng::Routine waitToSendP2();
    bool waiting_ = false;  // a winner routine runs
};
