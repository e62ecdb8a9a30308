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
/// - timeDelayWin, timeCombo, secondChange: authored; read by the battle controllers.
/// - timeDelayLose: authored; read by `PlayerManager`'s death wait (routine).
/// - damageBase, KnockBase: authored; read by both fighter roots' update.
/// - local: written by `PlayerManager` update; read by `EnemyManager::KnockBackMe`
///   (update).
/// - trueDamagePlayer, trueDamageSkillPlayer, trueKnockBPlayer: written by `PlayerManager`
///   update; read by `EnemyManager` update.
/// - trueDamageEnemy, trueDamageSkillEnemy, trueKnockBEnemy: written by `EnemyManager`
///   update while its weapon touches the player; read by `PlayerManager` update.
/// - trueDeath: set by `PlayerManager`'s death wait (routine); cleared by a hit it survives
///   (message), by `EnemyManager::DamageTrap` on a trap the enemy survives (message) and by
///   `hidePopUp`; read by own update (`gameOver`).
/// - knockBack: set by `PlayerManager::Block` (power button, input); cleared by own routine
///   0.1 s later; read by `EnemyManager::KnockBackMe` (update).
/// - trueDeathAllEnemy: set by the battle controllers, cleared by `hidePopUp`; read by own
///   update (`Victory`).
/// - victory, loser: set by own update, cleared by `hidePopUp`; read by the battle popups.
/// - quest: authored (a quest record); own update counts one win per frame of victory.
/// - QuestController: authored (the quest screen); own update saves the quests through it
///   in every frame of victory or defeat.
/// - timeP1: written by `PlayerManager` update; timeP2: by `EnemyManager` update, player 2
///   only; read by the battle HUD's cooldown display.
/// - battleUI, StarC: authored; own update asks them for the popups and the cleared count.
#include "engine/scene/reflection.h"
#include "progression/quest.h"
#include "progression/saved_screen.h"

/// The battle HUD's result popups as the referee sees them; each call only sets what is
/// shown, so the referee makes them in every frame its outcome holds.
class BattleScreens : public eng::Component {
  public:
    virtual void GameOver() = 0;   ///< the player is down: the revival offer
    virtual void GameOver2() = 0;  ///< the player is down for good: the loss
    virtual void GameWin() = 0;    ///< the level is won: the victory
};

/// The level list as the referee sees it: told in every frame of a win, it counts the
/// cleared levels.
class ClearedLevels : public eng::Component {
  public:
    virtual void testAllMapClear() = 0;
};

class SystemDamage : public eng::Component {
    ENG_COMPONENT(SystemDamage)
  public:
    /// The live referee; empty when none is in the scene.
    static eng::Ref<SystemDamage> instance;

    float timeDelayWin = 1;      // seconds before a battle controller declares a win
    float timeDelayLose = 1;     // seconds from the player's death to its `trueDeath`
    float damageBase = 5;        // hit points lost to the other side's bare hands, >= 0
    float KnockBase = 1;         // knock-back factor of bare hands (a multiplier, >= 0)
    eng::Vec3 local;             // the player fighter's root position (world units), each frame
    float trueDamagePlayer = 0;  // hit points one strike of the player's weapon takes
    float trueDamageSkillPlayer = 0;  // hit points one hit of the player's skill takes
    float trueKnockBPlayer = 0;       // knock-back factor of the player's weapon
    bool trueDeath = false;           // the player is dead
    bool knockBack = false;           // the Block push is on; cleared 0.1 s after it is first seen
    float trueDamageEnemy = 0;        // hit points one strike of the attacking enemy's weapon takes
    float trueDamageSkillEnemy = 0;   // hit points one hit of its skill takes
    float trueKnockBEnemy = 0;        // knock-back factor of its weapon
    bool trueDeathAllEnemy = false;   // the level is won
    bool victory = false;
    bool loser = false;
    bool secondChange = false;              // the player has been revived once
    float timeCombo = 3;                    // combo window of the battle controllers, seconds
    Quest* quest = nullptr;                 // counts wins, one per frame while the win flag holds
    eng::Ref<SavedScreen> QuestController;  // the quest screen, which writes the quest file
    eng::Ref<BattleScreens> battleUI;       // the battle HUD's result popups
    eng::Ref<ClearedLevels> StarC;          // the level list
    float timeP1 = 0;                       // skill cooldown of player 1's weapon, seconds
    float timeP2 = 0;                       // skill cooldown of player 2's weapon, seconds

    /// Defeat: while `trueDeath` holds, shows the revival offer (no revival used) or the
    /// loss (`secondChange`), sets `loser` and saves the quests.
    void gameOver();
    /// Win: while `trueDeathAllEnemy` holds, shows the victory, sets `victory`, counts a win
    /// on `quest`, saves the quests and has the level list count the cleared levels.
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
