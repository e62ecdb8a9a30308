#pragma once
/// The weapon store's button and info panel. A button shows one weapon record; its click
/// selects the weapon and shows it in the panel. The panel follows what it was last told
/// every frame: owned weapons offer the upgrade in place of the buy button and the equip
/// button, the equipped one the unequip in its place.
///
/// Parts of a button not set on it are found by child names: "Label" (the name), "Icon"
/// (the picture), "Select" (marks the selected weapon), "Equipped" (marks the equipped
/// one); its own image takes `spriteCheckbuy` while owned, `spriteDefault` otherwise.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/weapon.h"

class WeaponStoreUI;
class InfoStoreUI;

class ButtonStoreUI : public eng::Component {
    ENG_COMPONENT(ButtonStoreUI)
  public:
    Weapon* weapon = nullptr;  ///< the record it shows (live: buys and upgrades show at once)
    std::string id;
    eng::Ref<eng::Image> mySeft;
    std::string spriteCheckbuy = "ui/button_green", spriteDefault = "ui/button";
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Object> BorderChoice, BorderSelect;
    eng::Ref<InfoStoreUI> info;
    eng::Ref<WeaponStoreUI> weaponStoreUI;

    /// Fills the button from its record, finding parts not yet set.
    void show(Weapon& record);
    /// The click: select this weapon, then show it in the panel.
    void setIdtoSkinUI();
    /// Shows this button's weapon in the info panel.
    void SetValues();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<ButtonStoreUI>& t);

  private:
    WeaponStoreUI* store();
};

class InfoStoreUI : public eng::Component {
    ENG_COMPONENT(InfoStoreUI)
  public:
    eng::Ref<eng::Text> nameItem;
    eng::Ref<eng::Image> imageItem;
    eng::Ref<eng::Text> levelUnlock;  ///< the unlock label
    eng::Ref<eng::Slider> damage, skill;
    eng::Ref<eng::Object> buttonUP;  ///< the buy button (carries the `dataID`)
    eng::Ref<eng::Text> buttonUPText;
    eng::Ref<eng::Object> imgCoins, imgVideo;
    eng::Ref<eng::Object> btnUpgrade, buttonEquip, buttonUnEquip;
    bool check = false;     ///< the shown weapon is owned
    bool checkuse = false;  ///< it is equipped
    float cloneValueDamage = 0, cloneValueMaxDamage = 0, cloneValueSkill = 0,
          cloneValueMaxSkill = 0;

    void update() override;

    static void describe(eng::TypeInfo<InfoStoreUI>& t);
};

/// The unlock label of a weapon: "Level 1" for coin weapons, "Level N" up to 50, and for
/// special weapons their daily gift day, the gift, or "From View Video".
std::string weaponUnlockLabel(const Weapon& w);
