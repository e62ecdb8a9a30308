#pragma once
/// The combat vocabulary every battle component shares: the tags that say which side a
/// collider belongs to, the layers the game moves objects between, the limb name that
/// counts as the head, the named messages fighters and controllers exchange, and the
/// animation flags. Tests of tags are exact and case-sensitive.
#include <string_view>

namespace tag {
inline constexpr std::string_view player = "player";            // player-side limbs
inline constexpr std::string_view enemy = "enemy";              // enemy-side limbs
inline constexpr std::string_view weapon = "weapon";            // weapon held by the player side
inline constexpr std::string_view weaponEnemy = "weaponEnemy";  // weapon held by the enemy side
inline constexpr std::string_view unweapon = "unweapon";        // thrown, falling or lying weapon
inline constexpr std::string_view ground = "ground";            // the floor; a dead enemy's weapon
inline constexpr std::string_view sky = "sky";                  // the top of the arena
inline constexpr std::string_view skillP = "skillP";            // player-side skill objects
inline constexpr std::string_view skillE = "skillE";            // enemy-side skill objects
inline constexpr std::string_view weaponBaseP = "weaponBaseP";  // player bare hands and feet
inline constexpr std::string_view weaponBaseE = "weaponBaseE";  // enemy bare hands and feet
inline constexpr std::string_view trap = "trap";                // level hazards
inline constexpr std::string_view untagged = "Untagged";        // taken out of play
inline constexpr std::string_view storeWeapon = "storeWeapon";  // the weapon store's info panel
}  // namespace tag

namespace layer {
inline constexpr int neutral = 0;        // dead enemy's weapon; a boomerang on its way back
inline constexpr int weaponPlayer = 8;   // player-side weapons and skill objects
inline constexpr int enemySpawning = 9;  // enemy limbs during their first second
inline constexpr int weaponEnemy = 10;   // enemy-side weapons and skill objects
inline constexpr int enemy = 11;         // enemy limbs after their first second
inline constexpr int weaponLying = 12;   // a free weapon lying in the level
inline constexpr int meteor = 14;        // meteor skill objects of either side
inline constexpr int weaponThrown = 15;  // a thrown weapon in flight
}  // namespace layer

/// The limb with this object name is the head: it doubles its reported value at each hit
/// and reports head hits.
inline constexpr std::string_view kHeadName = "Head";

namespace msg {
inline constexpr std::string_view Damage = "Damage";
inline constexpr std::string_view DamageBySkill = "DamageBySkill";
inline constexpr std::string_view Damage2 = "Damage2";
inline constexpr std::string_view DamageBase = "DamageBase";
inline constexpr std::string_view DamageTrap = "DamageTrap";
inline constexpr std::string_view sumHit = "sumHit";
inline constexpr std::string_view sumHitHead = "sumHitHead";
inline constexpr std::string_view sumHitP1 = "sumHitP1";
inline constexpr std::string_view sumHitHeadP1 = "sumHitHeadP1";
inline constexpr std::string_view sumHitP2 = "sumHitP2";
inline constexpr std::string_view sumHitHeadP2 = "sumHitHeadP2";
inline constexpr std::string_view death = "death";
inline constexpr std::string_view deathP1 = "deathP1";
inline constexpr std::string_view deathP2 = "deathP2";
inline constexpr std::string_view offAudio = "offAudio";
}  // namespace msg

namespace animflag {
inline constexpr std::string_view hurt = "hurt";    // every limb with a state machine
inline constexpr std::string_view open = "open";    // pause and home menu panels
inline constexpr std::string_view store = "store";  // the home screen's store panel
}  // namespace animflag

namespace side {
/// Things of the enemy side (and hazards) that hurt a player limb.
inline bool hurtsPlayer(std::string_view other) {
    return other == tag::weaponEnemy || other == tag::skillE || other == tag::weaponBaseE ||
           other == tag::trap;
}
/// Things of the player side that hurt an enemy limb; hazards only hurt player 2.
inline bool hurtsEnemy(std::string_view other, bool player2) {
    return other == tag::weapon || other == tag::skillP || other == tag::weaponBaseP ||
           (player2 && other == tag::trap);
}
/// A skill object tagged `own` passes through these: its own side's skills, limbs and
/// weapons. Anything else (including tags of neither side) it may strike.
inline bool skillIgnores(std::string_view own, std::string_view other) {
    if (own == tag::skillP)
        return other == tag::skillP || other == tag::player || other == tag::weapon;
    if (own == tag::skillE)
        return other == tag::skillE || other == tag::enemy || other == tag::weaponEnemy;
    return false;
}
}  // namespace side
