#pragma once
/// The home screen's corrections for a fixed list of phone screens: when it starts, five
/// panels (right and left home columns, level select, the daily gift, the store) are moved
/// and scaled for the exact screen size in pixels. Any other size, portrait included,
/// keeps the authored anchored layout; nothing is recomputed when the size changes later.
#include "engine/scene/reflection.h"

namespace eng {
class GridLayout;
class RectTransform;
}  // namespace eng

class OptionScreen : public eng::Component {
    ENG_COMPONENT(OptionScreen)
  public:
    int height = 0, width = 0;  ///< the screen in pixels, read when it starts
    eng::Ref<eng::RectTransform> rightHome, leftHome, level;
    eng::Ref<eng::GridLayout> panelReward;  ///< the daily gift's reward grid
    eng::Ref<eng::RectTransform> titleDailyGift, BtnClaim, BtnHideClaim;
    eng::Ref<eng::RectTransform> Store;
    eng::Ref<eng::Object> BtnBackOnLevel;  ///< the level panel's back button

    void start() override;
    /// The corrections for a `height` x `width` screen, in the order right home, left
    /// home, level, daily gift, store.
    void apply();

    static void describe(eng::TypeInfo<OptionScreen>& t);
};
