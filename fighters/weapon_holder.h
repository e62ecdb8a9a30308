#pragma once
/// What a held weapon writes into the fighter holding it, whichever side that is. The
/// player's and the enemy side's fighter roots implement it; a weapon finds its holder
/// among its ancestors once, at its start.
#include "engine/scene/component.h"

class WeaponHolder : public eng::Component {
  public:
    /// Every frame while held: the damage of one strike, of one skill hit, and the
    /// weapon's knock-back factor.
    virtual void holdWeapon(float damage, float skillDamage, float knockBack) = 0;
    /// At the weapon's start: its skill cooldown in seconds, for the referee.
    virtual void weaponReady(float cooldownSeconds) = 0;
    /// The weapon has been thrown away: no cooldown runs for the referee.
    virtual void weaponThrown() = 0;
    /// The held weapon strikes the player (`true`) or has stopped (`false`); only the enemy
    /// side acts on it.
    virtual void strikingPlayer(bool) {}
};
