#pragma once
/// The daily-gift panel: the calendar's reward grid with the days claimed marked and
/// today's highlighted, and the claim button that pays today's reward. Coins and power-ups
/// go to the wallet and the power file; a weapon or costume becomes owned and its file is
/// written, or pays its coins instead when already owned. After a claim the claim button's
/// disabled twin shows until the next day. A day not yet claimed whose weapon or costume
/// the player owns already shows the coins it will pay instead of the item.
///
/// The panel's parts are set on the component or found in a copy of the `panel` template
/// that it places under its own object when it starts, by their names: "titleDailyGift",
/// "panelReward" (the grid the day cells go in), "BtnClaim", "BtnHideClaim", "Status" and
/// "DayPrefab" (one day cell: "Label", "Icon", "Amount", "Claimed", "Today").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "progression/coins.h"
#include "shop/daily_gift.h"

/// One day cell of the grid, as the panel last showed it.
class DailyGiftDay : public eng::Component {
    ENG_COMPONENT(DailyGiftDay)
  public:
    int day = 0;
    bool claimed = false;
    bool today = false;
    bool owned = false;  ///< the day's weapon or costume is owned already

    static void describe(eng::TypeInfo<DailyGiftDay>& t);
};

class DailyGiftUI : public eng::Component {
    ENG_COMPONENT(DailyGiftUI)
  public:
    std::vector<Weapon*> weapon;    ///< all weapon records (the weapon file's)
    std::vector<Cotsume*> cotsume;  ///< all costume records (the costume file's)
    std::vector<Power*> power;      ///< all power-up records (the power file's)
    eng::Ref<Coins> coins;              ///< the wallet; the scene's when not set
    eng::Ref<eng::Object> coinCounter;  ///< becomes the wallet in a scene without one
    eng::Ref<eng::Object> panel;        ///< the panel's template, placed under this object
    eng::Ref<eng::Object> panelReward, titleDailyGift, BtnClaim, BtnHideClaim, DayPrefab;
    eng::Ref<eng::Text> Status;  ///< when the next gift comes
    /// The reward table; empty: the shipped one under the content root.
    std::string rewardsFile;

    /// Reads the table, applies the weapon, costume and power files, builds the grid.
    void start() override;
    /// Follows the date and the records, so that midnight or a store purchase shows at once.
    void update() override;

    /// Pays today's reward and records the claim; false when today has no claim (claimed
    /// already, the clock set back) or the reward could not be paid (logged; nothing is
    /// recorded, so the claim can be tried again).
    bool Claim();

    const DailyRewards& rewards() const { return rewards_; }
    eng::Preferences& prefs();

    static void describe(eng::TypeInfo<DailyGiftUI>& t);

  private:
    void bindParts(const eng::Object& root);
    void buildCells();
    void refresh();
    /// The cell's icon and amount: the day's reward, or its coins when `paysCoins`.
    void showFace(eng::Object& cell, const DailyReward& r, bool paysCoins) const;
    bool pay(const DailyReward& r);
    /// Whether the day's weapon or costume is owned.
    bool owned(const DailyReward& r) const;

    DailyRewards rewards_;
    std::vector<eng::Ref<DailyGiftDay>> cells_;
    std::unique_ptr<eng::Preferences> prefs_;
};
