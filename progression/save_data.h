#pragma once
/// The six save records: what each save file holds, one element per catalogue record of
/// its screen. Class names, member names, member order and member types are those of the
/// files, so that saves move between this game and other builds of it. Each screen that
/// owns a file builds its record from its own catalogue records.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "progression/cotsume.h"
#include "progression/power.h"
#include "progression/quest.h"
#include "progression/weapon.h"

class SettingControllerUI;
// The screens above this module, for the forms below that the save benchmark still uses;
// those are defined with the screens' glue (modes/menus/save_screens.cpp).
class StarController;
class WeaponStoreUI;
class SkinUI;
class QuestControllerUI;
class PowerUI;

class SettingData {
  public:
    bool sounds = false;
    bool Vibration = false;
    bool leftC = false;

    SettingData() = default;
    SettingData(bool sounds, bool vibration, bool leftC)
        : sounds(sounds), Vibration(vibration), leftC(leftC) {}
    /// The settings screen's `Sounds`, `Vibration` and `LeftC`.
    explicit SettingData(const SettingControllerUI& setting);

    bool operator==(const SettingData&) const = default;
};

class StarData {
  public:
    std::vector<int32_t> Star;

    StarData() = default;
    /// One rating per entry of the level list, in its order.
    explicit StarData(std::vector<int32_t> ratings) : Star(std::move(ratings)) {}
    explicit StarData(const StarController& starController);

    bool operator==(const StarData&) const = default;
};

class weapon {
  public:
    std::string id;
    bool checkBuy = false;
    bool checkUse = false;
    float damage = 0;
    float damageSkill = 0;  ///< the weapon's `skillDamage`

    bool operator==(const weapon&) const = default;
};

class WeaponData {
  public:
    std::vector<weapon> W;

    WeaponData() = default;
    explicit WeaponData(const WeaponStoreUI& store);
    /// One element per record, in array order; empty slots are skipped.
    explicit WeaponData(const std::vector<Weapon*>& weapons);

    bool operator==(const WeaponData&) const = default;
};

class skin {
  public:
    int32_t id = 0;
    int32_t HP = 0;
    bool checkBuy = false;
    bool checkUse = false;

    bool operator==(const skin&) const = default;
};

class SkinData {
  public:
    std::vector<skin> W;

    SkinData() = default;
    explicit SkinData(const SkinUI& skinUI);
    explicit SkinData(const std::vector<Cotsume*>& cotsumes);

    bool operator==(const SkinData&) const = default;
};

class quest {
  public:
    std::string id;
    int32_t number = 0;
    int32_t nowDay = 0;
    bool CheckClaim = false;
    bool CheckReceived = false;

    bool operator==(const quest&) const = default;
};

class QuestData {
  public:
    std::vector<quest> Q;

    QuestData() = default;
    explicit QuestData(const QuestControllerUI& questUI);
    explicit QuestData(const std::vector<Quest*>& quests);

    bool operator==(const QuestData&) const = default;
};

class power {
  public:
    std::string id;
    int32_t number = 0;  ///< the power-up's `amount`

    bool operator==(const power&) const = default;
};

class PowerData {
  public:
    std::vector<power> P;

    PowerData() = default;
    explicit PowerData(const PowerUI& powerUI);
    explicit PowerData(const std::vector<Power*>& powers);

    bool operator==(const PowerData&) const = default;
};
