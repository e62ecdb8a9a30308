#pragma once
/// The costume store's panel on the costume page: one button per costume record, a
/// preview figure wearing the selected costume with its HP bar, and the actions on it
/// (buy, upgrade, wear, take off). The records, the costume file and the costume the
/// player's fighter wears are the `SkinUI` on the same object; every change is written
/// to the costume file at once. Costume 1 is the fallback worn when another is taken off.
///
/// Parts of a button are found by child names: "Label", "Icon", "Select", "Worn".
#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progression/coins.h"
#include "progression/controller_system_skins.h"
#include "progression/cotsume.h"

class SkinUI;

class ButtonSkinUI : public eng::Component {
    ENG_COMPONENT(ButtonSkinUI)
  public:
    int idCotsume = 0;
    eng::Ref<eng::Text> nameSkin;
    eng::Ref<eng::Image> imageSkin;
    eng::Ref<eng::Object> SelectBorder, ChoiceBorder;
    eng::Ref<eng::Image> thisImage;
    Cotsume* cotsume = nullptr;

    void show(Cotsume& record);
    /// The click: select this costume and show it.
    void setIdtoSkinUI();
    void update() override;

    static void describe(eng::TypeInfo<ButtonSkinUI>& t);
};

class CotsumeStore : public eng::Component {
    ENG_COMPONENT(CotsumeStore)
  public:
    eng::Ref<Coins> coins;
    eng::Ref<eng::Object> coinCounter;
    eng::Ref<eng::Text> nameCotsumeInfo;
    /// The preview's pictures: head, hip, chest, then the arms and legs.
    eng::Ref<eng::Image> Head, Hip, Chest, UpperArm_L, LowerArm_L, UpperArm_R, LowerArm_R,
        UpperLeg_L, LowerLeg_L, UpperLeg_R, LowerLeg_R;
    int CloneValueHP = 0, CloneValueMaxHP = 0;
    eng::Ref<eng::Slider> HP;
    eng::Ref<eng::Object> BuyCotsume, UpgradeCotsume;
    eng::Ref<eng::Button> Buy;
    eng::Ref<eng::Text> costBuy;
    eng::Ref<eng::Object> imgCoins;
    eng::Ref<eng::Object> Equip, UnEquip;
    std::string spriteDefault = "ui/button", spriteBuyCotsume = "ui/button_green";
    eng::Ref<eng::Object> prefab, local;
    int idToCheck = 25;  ///< the selected costume; 25 when the store opens
    std::vector<eng::Ref<ButtonSkinUI>> buttonSkinUI;
    int coinUpgrade = 200;
    eng::Ref<ControllerSystemSkins> systemSkins;  ///< its `hpForPVP` follows the worn costume

    /// Selects costume 25, creates the buttons and applies the costume file.
    void start() override;
    void update() override;

    /// Sold for its price when `levelUnlock` < 50 and not owned; too few coins: logged,
    /// nothing changes.
    void BuyCotsumeNew();
    /// +10 % HP (integer), at most the maximum, for `coinUpgrade` coins; nothing charged
    /// with too few coins or HP at its maximum.
    void UpgradeCotsumeNew();
    /// An owned costume becomes the only one worn and the player's costume.
    void EquipCotsume();
    /// Takes the costume off; costume 1 is worn instead.
    void UnEquipCotsume();
    /// Shows the selected costume on the preview and in the panel.
    void CheckViewCotsume();
    void CreateNewSlotSkin();

    Cotsume* selected() const;
    SkinUI* skins() const;

    static void describe(eng::TypeInfo<CotsumeStore>& t);

  private:
    void showOwnedPanel(const Cotsume& c);
    void saveSkins();
};
