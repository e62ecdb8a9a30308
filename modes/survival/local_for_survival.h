#pragma once
/// The survival battle's controller, on the root of the battle object: every fighter of
/// the battle is created below it. Enemies keep coming from one spawn point, topped up to
/// `amoutEnemysAccepted` every `cloneTimeCheck` seconds while the player lives; each wave
/// (every `limitOneWave` kills, the threshold doubling) gives the enemies created after it
/// 200 more hit points. There is no victory: the reward is a coin amount by kill bracket,
/// shown on both result popups. The freeze power stops every enemy for three seconds.
///
/// Frame order: combo step, coin reward, HUD coins, popup texts, top-up check (player
/// alive only), wave step, the referee's revival flag. Counters are floats holding whole
/// numbers.
#include "enemies/enemy_counter.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"

class BattleUI;
class ControllerSystemSkins;
class EnemyManager;
class PlayerManager;
class SystemDamage;
class WeaponManager;

class LocalForSurvival : public EnemyCounter {
    ENG_COMPONENT(LocalForSurvival)
  public:
    eng::Ref<eng::Object> player;           // the player's spawn point
    eng::Ref<PlayerManager> playerManager;  // found at start; replaced on revival
    eng::Ref<SystemDamage> system;          // the referee; never dropped
    eng::Ref<BattleUI> battleUI;
    float sumKills = 0, sumHits = 0, sumHitHeads = 0;
    float combo = 0;          // best run of hits, each within `test` of the one before
    float comboClone = 0;     // hits of the run now going
    float comboTestTime = 0;  // seconds left in the combo window
    float test = 0;           // the combo window length, the referee's `timeCombo`
    float sumCoin = 0;        // the reward of the kill bracket
    eng::Ref<WeaponManager> weapons;
    eng::Ref<ControllerSystemSkins> skins;
    eng::Ref<eng::Object> localtionEnemy;  // the spawn point of created enemies
    eng::Ref<eng::Object> prefabEnemy;     // template of a created enemy
    int amoutEnemysAccepted = 3;
    float timeToCheckEnemys = 5;  // seconds to the next top-up check
    float cloneTimeCheck = 0;     // the top-up interval, taken at start
    int HpStart = 100;            // hit points of the next created enemies
    int limitOneWave = 5;         // kills that begin the next wave
    bool secondchange = false;    // the one revival is used up
    int wave = 0;                 // waves begun since the start (0: the first)

    void onEnable() override;
    void start() override;
    void update() override;

    // What the enemy fighters below report, each of its own.
    void sumHit() override;
    void sumHitHead() override;
    void death() override;
    /// Every enemy below stops (static body, steering off); 3 s after this call every
    /// enemy below then is released.
    void FreezeEnemy();

    /// The coins of the bracket `kills` falls in; `current` when it falls in none.
    static float reward(float kills, float current);
    void SumcoinsReward();
    void CheckAllEnemy();
    /// A copy of `prefabEnemy` at the spawn point below the controller, with a costume and
    /// weapon drawn from the whole catalogues and `HpStart` hit points, in place before its
    /// own start reads them. Null without a template.
    eng::Object* AutoCreateEnemy();
    void waveStep();
    /// Enemy fighters below the controller that are active now.
    std::vector<EnemyManager*> activeEnemies() const;

    static void describe(eng::TypeInfo<LocalForSurvival>& t);

  private:
    void setValuePopUp();
    eng::Routine ActivelMove();
};
