#pragma once
/// The battle referee: one per battle. Each frame the player fighter posts its weapon's
/// damage, skill damage, knock-back and position here, and the enemy whose weapon touches
/// the player posts its own; each side copies the other's values into what it will lose.
/// The referee also holds the bare-hand values shared by every fighter, the outcome flags
/// (player dead, all enemies dead, revival used), the short Block push flag and the combo
/// window, and turns the outcome flags into popups every frame.
#include "engine/scene/reflection.h"
#include "progression/quest.h"

class SystemDamage : public eng::Component {
    ENG_COMPONENT(SystemDamage)
  public:
    /// The live referee; empty when none is in the scene.
    static eng::Ref<SystemDamage> instance;

    float timeDelayWin = 1;   // seconds before a battle controller declares a win
    float timeDelayLose = 1;  // seconds from the player's death to its `trueDeath`
    float damageBase = 5;     // hit points lost to the other side's bare hands
    float KnockBase = 1;      // knock-back factor of bare hands
    eng::Vec3 local;          // the player fighter's root position, posted each frame
    float trueDamagePlayer = 0;
    float trueDamageSkillPlayer = 0;
    float trueKnockBPlayer = 0;
    bool trueDeath = false;  // the player is dead
    bool knockBack = false;  // the Block push is on; cleared 0.1 s after it is first seen
    float trueDamageEnemy = 0;
    float trueDamageSkillEnemy = 0;
    float trueKnockBEnemy = 0;
    bool trueDeathAllEnemy = false;  // the level is won
    bool victory = false;
    bool loser = false;
    bool secondChange = false;  // the player has been revived once
    float timeCombo = 3;        // combo window of the battle controllers, seconds
    Quest* quest = nullptr;     // counts wins, one per frame while the win flag holds
    float timeP1 = 0;           // skill cooldown of player 1's weapon
    float timeP2 = 0;           // skill cooldown of player 2's weapon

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
