#pragma once
/// The weapon record: static content and the player's progress side by side. One object
/// per weapon lives for the whole run; every holder points at the same one.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/scene/math.h"

/// Where a fighter carries a weapon. Values outside the three are possible in memory and
/// mean "not attached"; the catalogue never loads one.
enum class EquipmentSlot : int32_t { Head = 0, Hands = 1, Legs = 2 };

struct Weapon {
    std::string assetName;  ///< name in the asset set (shown by the wheel), not the display name

    std::string id;
    std::string nameWeapon;
    EquipmentSlot equipSlots = EquipmentSlot::Head;
    float damage = 0;  ///< progress
    float maxdamage = 0;
    float skillDamage = 0;     ///< progress
    float maxskillDamage = 0;  ///< 0: the weapon has no skill
    std::string description;
    int32_t timesToCD = 0;
    float countDownTime = 0;
    float forceKnockback = 0;
    std::string Sprite;       ///< sprite name, e.g. "weapons/katana_button"
    std::string SpriteStore;  ///< sprite name
    int32_t cost = 0;
    int32_t levelUnlock = 0;  ///< <= 0 coins; 1..49 cleared maps; 50 level asset; > 50 special
    bool checkVideoUnlock = false;
    int32_t videoUnlock = 0;
    float RateLucky = 0;
    bool checkBuy = false;  ///< progress: owned
    bool checkUse = false;  ///< progress: equipped
    eng::Vec3 position;
    eng::Vec3 rotation;
    eng::Vec3 Scale;
    std::string weaponPrefab;  ///< template name, e.g. "weapons/katana"
    bool checkTwoHands = false;
    eng::Vec3 position2;
    eng::Vec3 rotation2;
    eng::Vec3 Scale2;
    std::string weaponPrefabClone;  ///< template name of the second-hand piece
};

/// Visits every field in declaration order as (name, member); the catalogue's reader,
/// writer and checks share this one list.
template <class R, class V>
void visitRecord(R& r, V&& v) requires std::is_same_v<std::remove_const_t<R>, Weapon> {
    v("assetName", r.assetName);
    v("id", r.id);
    v("nameWeapon", r.nameWeapon);
    v("equipSlots", r.equipSlots);
    v("damage", r.damage);
    v("maxdamage", r.maxdamage);
    v("skillDamage", r.skillDamage);
    v("maxskillDamage", r.maxskillDamage);
    v("description", r.description);
    v("timesToCD", r.timesToCD);
    v("countDownTime", r.countDownTime);
    v("forceKnockback", r.forceKnockback);
    v("Sprite", r.Sprite);
    v("SpriteStore", r.SpriteStore);
    v("cost", r.cost);
    v("levelUnlock", r.levelUnlock);
    v("checkVideoUnlock", r.checkVideoUnlock);
    v("videoUnlock", r.videoUnlock);
    v("RateLucky", r.RateLucky);
    v("checkBuy", r.checkBuy);
    v("checkUse", r.checkUse);
    v("position", r.position);
    v("rotation", r.rotation);
    v("Scale", r.Scale);
    v("weaponPrefab", r.weaponPrefab);
    v("checkTwoHands", r.checkTwoHands);
    v("position2", r.position2);
    v("rotation2", r.rotation2);
    v("Scale2", r.Scale2);
    v("weaponPrefabClone", r.weaponPrefabClone);
}
