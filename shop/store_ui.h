#pragma once
/// The store screen's tab bar: each tab shows its own page (weapons, costumes, power-ups)
/// and hides the others; the power tab also refreshes the power panel, so counts changed
/// in battle or on the wheel show. The bar also offers the free-coins video while the
/// store's video counter "videoStore" is below `numberLimit`.
#include <memory>

#include "engine/platform/preferences.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/coins.h"

class StoreUI : public eng::Component {
    ENG_COMPONENT(StoreUI)
  public:
    eng::Ref<eng::Object> weapon, skins, power;  ///< the three pages
    eng::Ref<eng::Object> video;                 ///< the free-coins video button
    int numberLimit = 5;
    eng::Ref<Coins> coins;              ///< the wallet; the scene's when not set
    eng::Ref<eng::Object> coinCounter;  ///< becomes the wallet in a scene without one

    void Weapon();
    void Skins();
    void Power();
    /// The free-coins video button's click: the wallet's video (300 coins once watched).
    void FreeCoins();
    /// The free-coins video: offered (full opacity) below the limit, disabled at half
    /// opacity from it on; left as set up while the counter does not exist yet.
    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<StoreUI>& t);

  private:
    void showOnly(const eng::Ref<eng::Object>& page);
    std::unique_ptr<eng::Preferences> prefs_;
};
