#pragma once
/// The catalogue: every weapon, costume, power-up and quest record, the enemies' costume
/// sets, the wheel's loot table and the player-level asset, loaded once from the catalogue folder.
/// The records keep their addresses for the catalogue's whole life, so holders may keep plain
/// pointers.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/loaded.h"
#include "progression/assets.h"
#include "progression/cotsume.h"
#include "progression/package.h"
#include "progression/power.h"
#include "progression/quest.h"
#include "progression/weapon.h"
#include "progression/wheel_loot.h"

class Catalogue {
  public:
    /// The weapon ids the game relies on: the default weapon, the one the store opens on,
    /// the daily gifts and the gift.
    static constexpr std::string_view kRequiredWeapons[] = {"01", "44", "03", "11",
                                                            "23", "26", "42"};
    /// Weapons never sold: daily gifts of days 2, 7, 10 and 15, and the gift.
    static constexpr std::string_view kGiftWeapons[] = {"03", "11", "26", "42", "23"};
    /// The default costume, the one the store opens on, and those the store preview places.
    static constexpr int kRequiredCotsumes[] = {1, 25, 3, 17, 20, 30, 32, 33, 36, 43, 46, 47, 48};
    /// Enemies with nothing to draw from wear the costume at this index.
    static constexpr size_t kFallbackCotsumeIndex = 52;

    /// The folder of the shipped catalogue.
    static std::filesystem::path defaultFolder();

    /// Reads weapons.json, costumes.json, powers.json, quests.json, packages.json,
    /// wheel.json and level.json. The first breach of the content rules is the fault, naming
    /// the file (by its name in `folder`) and the record.
    static eng::Loaded<std::unique_ptr<Catalogue>> read(const std::filesystem::path& folder);
    /// `read` giving null and the fault's text in `error`.
    static std::unique_ptr<Catalogue> load(const std::filesystem::path& folder, std::string& error);

    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    /// All records of a kind, in authored order.
    const std::vector<Weapon*>& weapons() const { return weaponList_; }
    const std::vector<Cotsume*>& cotsumes() const { return cotsumeList_; }
    const std::vector<Power*>& powers() const { return powerList_; }
    const std::vector<Quest*>& quests() const { return questList_; }
    const std::vector<Package*>& packages() const { return packageList_; }
    level& playerLevel() const { return *level_; }
    WheelLoot& wheel() const { return *wheel_; }

    Weapon* findWeapon(std::string_view id) const;
    Cotsume* findCotsume(int id) const;
    Power* findPower(std::string_view id) const;
    Quest* findQuest(std::string_view id) const;
    /// The costume set of this asset name, or null.
    Package* findPackage(std::string_view assetName) const;

    /// The record a "record:<kind>/<id>" reference names (kinds weapon, cotsume, power,
    /// quest, package and level; a package and the level by asset name), or null.
    void* record(std::string_view kind, std::string_view id) const;

    /// One line per kind, e.g. "weapons: 50".
    std::vector<std::string> summary() const;

  private:
    Catalogue() = default;

    std::deque<Weapon> weapons_;
    std::deque<Cotsume> cotsumes_;
    std::deque<Power> powers_;
    std::deque<Quest> quests_;
    std::deque<Package> packages_;
    std::vector<Weapon*> weaponList_;
    std::vector<Cotsume*> cotsumeList_;
    std::vector<Power*> powerList_;
    std::vector<Quest*> questList_;
    std::vector<Package*> packageList_;
    std::unique_ptr<level> level_ = std::make_unique<level>();
    std::unique_ptr<WheelLoot> wheel_ = std::make_unique<WheelLoot>();
};
