#pragma once
/// The settings screen's switch for the banner and the interstitials: its on and off
/// pictures follow the ads service every frame; the toggles set the service and keep the
/// choice in the preference store. Rewarded videos are not its business: the player asks
/// for each one.
#include <memory>

#include "engine/platform/preferences.h"
#include "engine/scene/reflection.h"

class AdsSwitch : public eng::Component {
    ENG_COMPONENT(AdsSwitch)
  public:
    eng::Ref<eng::Object> on, off;  ///< the pictures of the switch on and off

    void update() override;
    void TurnOnAds();
    void TurnOffAds();

    static void describe(eng::TypeInfo<AdsSwitch>& t);

  private:
    void set(bool shown);
    std::unique_ptr<eng::Preferences> prefs_;
};
