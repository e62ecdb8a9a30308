#pragma once
/// The power store: one button per power-up record and a panel for the selected one
/// (name, picture, owned count, description, price). Buying adds one unit (the store
/// never caps the count) for its price and writes the power file at once; the counts are
/// what the battle's power buttons spend.
///
/// Parts of a button are found by child names: "Label", "Icon", "Select".
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/coins.h"
#include "progression/power.h"
#include "progression/saved_screen.h"

class PowerUI;

class ButtonPowUI : public eng::Component {
    ENG_COMPONENT(ButtonPowUI)
  public:
    std::string idPow;
    eng::Ref<eng::Text> namePowOnButton;
    eng::Ref<eng::Image> image;
    eng::Ref<PowerUI> powerUI;
    eng::Ref<eng::Object> SelectBorder;

    /// Fills the button from its record, finding parts not yet set.
    void show(const Power& record);
    /// The click: select this power-up and show it.
    void setIdtoSkinUI();

    static void describe(eng::TypeInfo<ButtonPowUI>& t);
};

class PowerUI : public SavedScreen {
    ENG_COMPONENT(PowerUI)
  public:
    eng::Ref<Coins> coins;              ///< the wallet; the scene's when not set
    eng::Ref<eng::Object> coinCounter;  ///< becomes the wallet in a scene without one
    eng::Ref<eng::Object> local;        ///< container of the buttons
    eng::Ref<eng::Object> prefab;       ///< one power button
    std::string idCheck;                ///< the selected power-up; "03" when the store opens
    eng::Ref<eng::Text> namePow;
    eng::Ref<eng::Image> imagePow;
    eng::Ref<eng::Text> numberPow;
    eng::Ref<eng::Text> description;
    eng::Ref<eng::Button> Buy;
    eng::Ref<eng::Text> costPow;
    std::vector<eng::Ref<ButtonPowUI>> buttonPowUI;
    std::vector<Power*> power;  ///< all power-up records

    /// Applies the power file, creates the buttons and selects "03".
    void start() override;

    /// One unit of the selected power-up for its price; too few coins: logged, nothing
    /// changes.
    void BuyPow();
    /// Shows the selected power-up in the panel and marks its button.
    void CheckViewPow();
    /// One button per power-up record under `local`.
    void CreateNewSlotSkin();

    /// Writes the power file; false (logged) when it could not be written.
    bool SaveData();
    bool saveFile() override { return SaveData(); }
    /// Copies the owned counts from the power file into the records by id; silently
    /// nothing when there is no file.
    void LoadData();

    Power* selected() const;

    static void describe(eng::TypeInfo<PowerUI>& t);
};
