#pragma once
/// The battle referee: one per battle. Each frame the player fighter posts its weapon's
/// damage, skill damage, knock-back and position here, and the enemy whose weapon touches
/// the player posts its own; each side copies the other's values into what it will lose.
/// The referee also holds the bare-hand values shared by every fighter, the outcome flags
/// (player dead, all enemies dead, revival used), the short Block push flag and the combo
/// window, and turns the outcome flags into popups every frame.
///
/// Who writes and reads each field, and when (frame steps: input, fixed step with its
/// contact callbacks and the limbs' hit messages, update, routines). Updates run in
/// creation order, so a value one fighter posts in its update reaches a fighter created
/// before it in the next frame's update, and one created after it in the same frame.
///
/// | field | written by | read by |
/// |---|---|---|
/// | timeDelayWin, timeCombo, secondChange | the template | the battle controllers |
/// | timeDelayLose | the template | `PlayerManager`'s death wait (routine) |
/// | damageBase, KnockBase | the template | both fighter roots' update |
/// | local | `PlayerManager` update | `EnemyManager::KnockBackMe` (update) |
/// | trueDamagePlayer, trueDamageSkillPlayer, trueKnockBPlayer | `PlayerManager` update | `EnemyManager` update |
/// | trueDamageEnemy, trueDamageSkillEnemy, trueKnockBEnemy | `EnemyManager` update, while its weapon touches the player | `PlayerManager` update |
/// | trueDeath | `PlayerManager`: set by its death wait (routine), cleared by a hit survived (message); `EnemyManager::DamageTrap` clears it on a trap survived (message); `hidePopUp` | own update (`gameOver`) |
/// | knockBack | `PlayerManager::Block` (power button, input); cleared by own routine | `EnemyManager::KnockBackMe` (update) |
/// | trueDeathAllEnemy | the battle controllers; `hidePopUp` | own update (`Victory`) |
/// | victory, loser | own update; `hidePopUp` | the battle HUD |
/// | quest | the template (a quest record) | own update: one win counted per frame of victory |
/// | timeP1 | `PlayerManager` update | the battle HUD |
/// | timeP2 | `EnemyManager` update, player 2 only | the battle HUD |
#include "engine/scene/reflection.h"
#include "progression/quest.h"

class SystemDamage : public eng::Component {
    ENG_COMPONENT(SystemDamage)
  public:
    /// The live referee; empty when none is in the scene.
    static eng::Ref<SystemDamage> instance;

    float timeDelayWin = 1;   // seconds before a battle controller declares a win
    float timeDelayLose = 1;  // seconds from the player's death to its `trueDeath`
    float damageBase = 5;     // hit points lost to the other side's bare hands, >= 0
    float KnockBase = 1;      // knock-back factor of bare hands (a multiplier, >= 0)
    eng::Vec3 local;          // the player fighter's root position (world units), each frame
    float trueDamagePlayer = 0;       // hit points one strike of the player's weapon takes
    float trueDamageSkillPlayer = 0;  // hit points one hit of the player's skill takes
    float trueKnockBPlayer = 0;       // knock-back factor of the player's weapon
    bool trueDeath = false;  // the player is dead
    bool knockBack = false;  // the Block push is on; cleared 0.1 s after it is first seen
    float trueDamageEnemy = 0;       // hit points one strike of the attacking enemy's weapon takes
    float trueDamageSkillEnemy = 0;  // hit points one hit of its skill takes
    float trueKnockBEnemy = 0;       // knock-back factor of its weapon
    bool trueDeathAllEnemy = false;  // the level is won
    bool victory = false;
    bool loser = false;
    bool secondChange = false;  // the player has been revived once
    float timeCombo = 3;        // combo window of the battle controllers, seconds
    Quest* quest = nullptr;     // counts wins, one per frame while the win flag holds
    float timeP1 = 0;           // skill cooldown of player 1's weapon, seconds
    float timeP2 = 0;           // skill cooldown of player 2's weapon, seconds

    /// Defeat: while `trueDeath` holds, sets `loser` (popup with or without the revival
    /// offer, by `secondChange`).
    void gameOver();
    /// Win: while `trueDeathAllEnemy` holds, sets `victory` and counts a win on `quest`.
    void Victory();
    /// Clears the outcome flags and shows the ads banner again.
    void hidePopUp();

    void awake() override;
    /// Defeat test, then win test, then the Block push timer.
    void update() override;
    void onDestroy() override;

    static void describe(eng::TypeInfo<SystemDamage>& t);

  private:
    eng::Routine waitKnockBack();
};
