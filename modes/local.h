#pragma once
/// The adventure level's controller, on the root of the battle object: every fighter of
/// the level is created below it. It counts kills, hits and head hits from the enemies'
/// messages and keeps the best combo; tops the level up with created enemies while fewer
/// than `AmoutEnemysAccepted` stand and more kills are needed; declares the win
/// `timeDelayWin` seconds after the last needed kill; works out coins and stars every
/// frame, raises the level's stored rating the moment it rises, and writes the numbers
/// into the result popups. The freeze power stops every enemy for three seconds.
///
/// Frame order: top-up check (player alive only), win check, combo step, stars, coins,
/// stored rating, popups. Counters are floats holding whole numbers.
#include <string>
#include <vector>

#include "enemies/enemy_counter.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "progression/package.h"
#include "progression/quest.h"

class BattleUI;
class ControllerSystemSkins;
class EnemyManager;
class Phase;
class PlayerManager;
class SystemDamage;
class WeaponManager;

class Local : public EnemyCounter {
    ENG_COMPONENT(Local)
  public:
    eng::Ref<class Phase> Phase;     // the level button that launched the level
    eng::Ref<eng::Object> played;    // the player's spawn point
    eng::Ref<SystemDamage> system;   // the referee; dropped once the win is handed over
    eng::Ref<BattleUI> battleUI;     // the HUD with the result popups
    std::vector<eng::Ref<EnemyManager>> enemyManager;  // run time: enemies present at start
    eng::Ref<PlayerManager> playerManager;             // the player; replaced on revival
    bool checkEnemy = false;    // the level is won (set by the win delay, never cleared)
    bool secondchange = false;  // the one revival is used up
    float sumKills = 0;
    float sumHits = 0;
    float sumHitHeads = 0;
    float combo = 0;          // best run of hits, each within `timeCombo` of the one before
    float comboClone = 0;     // hits of the run now going
    float comboTestTime = 0;  // seconds left in the combo window
    int coinReward = 0;       // the level's fixed coin bonus
    float sumCoin = 0;        // coins: 2 per kill + best combo + 5 per head hit + bonus
    int Star1 = 0, Star2 = 0, Star3 = 0;  // win; 50 % health; 70 % health
    int sumStar = 0;
    Quest* quest = nullptr;      // counts kills
    Quest* questHead = nullptr;  // counts head hits
    int numberEnemysMapHave = 5;   // kills that win the level
    int AmoutEnemysAccepted = 2;   // top up only while fewer enemies than this stand
    float TimeToCheckEnemys = 5;   // seconds to the next top-up check
    float cloneTimeCheck = 0;      // the top-up interval, taken at start
    std::vector<eng::Ref<eng::Object>> LocalEnemys;  // spawn points of created enemies
    eng::Ref<eng::Object> prefabEnemys;              // template of a created enemy
    int HP = 100;           // hit points of created enemies
    int damagebase = 0;     // weapon damage of created enemies; 0 keeps the weapon's own
    int damageskill = 0;    // skill damage of created enemies; 0 keeps the weapon's own
    std::vector<int> skinsE;            // costume ids created enemies may wear
    std::vector<std::string> weaponsE;  // weapon ids created enemies may carry
    std::vector<Package*> packages;     // costume sets; when any, one is drawn per battle
    Package* randomInPackages = nullptr;
    eng::Ref<WeaponManager> weaponManager;
    eng::Ref<ControllerSystemSkins> controllerSkin;

    void onEnable() override;
    void start() override;
    void update() override;

    /// Told by the enemy fighters below (each finds this controller when it starts).
    void sumHit() override;
    void sumHitHead() override;
    void death() override;
    /// Every enemy below stops (static body, steering off); 3 s after this call every
    /// enemy below then is released.
    void FreezeEnemy();
    /// Once won: the win star and the health stars.
    void conditionStar();

    void CheckAllEnemy();
    void checEnemys();
    void SumCombo();
    void CheckHpPlayer();
    void setValuePopUp();
    void AutoCreateEnemy();
    /// A copy of `prefabEnemys` at `at` below the controller, with the level's speed, skill
    /// timer, costume, weapon and hit points in place before its own start reads them.
    eng::Object* createEnemy(eng::Vec3 at);
    int RandomSkin();
    std::string RandomWeapon();
    /// Enemy fighters below the controller that are active now. The list is found again only
    /// when the scene's tree has changed shape since (asked several times a frame).
    std::vector<EnemyManager*> activeEnemies() const;

    static void describe(eng::TypeInfo<Local>& t);

  private:
    eng::Routine waitToSend();
    eng::Routine ActivelMove();
    bool winDelayStarted_ = false;  // run time
    mutable std::vector<EnemyManager*> enemies_;  // activeEnemies() as of this tree:
    mutable uint64_t enemiesFound_ = ~uint64_t{0};
};
