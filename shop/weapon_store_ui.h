#pragma once
/// The weapon store: one button per weapon record, an info panel for the selected weapon,
/// and the actions on it (buy for coins or by rewarded videos, upgrade, equip, unequip).
/// Every change of owned, equipped or upgraded values is written to the weapon file at
/// once, so it is there after a restart; the equipped weapon is what the next battle
/// gives the player.
///
/// Weapons by `levelUnlock`: 0 or less are sold for coins; 1 to 49 are given once that
/// many maps are cleared (`CheckWeaponByLevel`); 50 are sold when the player level allows;
/// above 50 come from gifts or from rewarded videos (`videoUnlock` > 1: the store-wide
/// count "CountVideo" reaching it). Weapon "01" is the fallback an unequip leaves equipped.
///
/// Actions act on the weapon whose id the panel's buy button holds (`dataButtonBuy`), the
/// first record when none has it, and do nothing without `dataButtonBuy`.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/assets.h"
#include "progression/coins.h"
#include "progression/data_id.h"
#include "progression/weapon.h"
#include "shop/button_store_ui.h"

class WeaponStoreUI : public eng::Component {
    ENG_COMPONENT(WeaponStoreUI)
  public:
    eng::Ref<eng::Object> StoreWeapon;   ///< container of the created buttons
    eng::Ref<eng::Object> PrefabButton;  ///< one weapon button (carries a `ButtonStoreUI`)
    eng::Ref<InfoStoreUI> Info;          ///< the info panel
    eng::Ref<Coins> coins;               ///< the wallet; the scene's when not set
    eng::Ref<eng::Object> coinCounter;   ///< becomes the wallet in a scene without one
    std::vector<eng::Ref< ::ButtonStoreUI>> ButtonStoreUI;  ///< all buttons, after creation
    eng::Ref<dataID> dataButtonBuy;  ///< id of the weapon the panel shows
    std::string idToCheck;           ///< the selected weapon; "44" when the store opens
    eng::Ref<eng::Object> equip, unequip;
    ::level* level = nullptr;  ///< the player level a coin purchase is compared with
    std::vector<Weapon*> weapon;  ///< all weapon records, in store order
    int coinsUpgrade = 150;       ///< price of one upgrade step
    int SumVideo = 0;             ///< mirror of "CountVideo", re-read every frame

    /// Reads the video count, creates the buttons, applies the weapon file and selects
    /// weapon "44".
    void start() override;
    void update() override;

    /// Coins when the player level allows and the weapon is not owned yet; then, for a
    /// video weapon, a rewarded video. Too few coins: logged, nothing changes.
    void buy();
    /// +3 damage and +10 % skill damage (truncated), each at most its maximum, for
    /// `coinsUpgrade` coins; nothing for a weapon not owned, too few coins or one fully
    /// upgraded.
    void UpgradeWeapon();
    /// An owned weapon becomes the only equipped one; one not owned is refused.
    void EquipWeapon();
    /// The weapon is taken off and weapon "01" equipped.
    void UnEquipWeapon();
    /// A rewarded video; once watched, `CheckVideoRewardWeapon`.
    void CheckVideoRewardWeapon2();
    /// Counts one weapon video: every video weapon whose `videoUnlock` the count reaches
    /// becomes owned.
    void CheckVideoRewardWeapon();
    /// Gives every weapon with 0 < `levelUnlock` < 50 that the cleared-map count "level"
    /// reaches.
    void CheckWeaponByLevel();
    /// Marks the buttons of `idToCheck` selected and every other button not.
    void CheckViewWeapon();
    /// Selects weapon "44" and shows it.
    void DefaultWeapon();
    /// One button per weapon record under `StoreWeapon`.
    void createNewSlot();

    /// Writes the weapon file; false (logged) when it could not be written.
    bool SaveWeapon();
    /// Copies owned, equipped, damage and skill damage from the weapon file into the
    /// records by id; silently nothing when there is no file.
    void Loadweapon();
    /// Every weapon loses owned and equipped (upgraded damage stays); save; reload.
    void Reset();
    /// Deletes the preference "CountVideo". Weapons already given stay owned.
    void ResetVideo();
    /// Deletes the preference "level". Weapons already given stay owned.
    void ResetLevel();

    /// The weapon the actions act on; null without `dataButtonBuy` or records.
    Weapon* target() const;
    /// Shows every button with this id in the panel.
    void showButtons(const std::string& id);
    eng::Preferences& prefs();

    static void describe(eng::TypeInfo<WeaponStoreUI>& t);

  private:
    std::unique_ptr<eng::Preferences> prefs_;
};
