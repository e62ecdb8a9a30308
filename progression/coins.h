#pragma once
/// The coin wallet: the one place the coin total ("AllCoins" in the preference store)
/// changes. Every change counts the total up or down over `duration` seconds instead of
/// jumping; the wallet also pays the small rewarded actions (the store's free-coins video,
/// rating the app, visiting the maker's social page).
///
/// Changes that overlap each add their own steps to the stored total, so every amount
/// lands in full whatever else is counting. A change asked for while the wallet's object
/// is inactive, and what is left of running changes when it stops being active, is
/// written at once: a hidden wallet never drops coins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/preferences.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "engine/ui/text.h"

class Coins : public eng::Component {
    ENG_COMPONENT(Coins)
  public:
    /// Coins paid by one watched free-coins video.
    static constexpr int kVideoCoins = 300;
    /// What rating the app and visiting the social page each pay, until taken.
    static constexpr int kActionCoins = 1000;
    /// What `AddMoney` pays.
    static constexpr int kMoneyCheat = 100000;

    eng::Ref<eng::Text> textCoins;       ///< the total on the home screen
    eng::Ref<eng::Text> BattleCoins;     ///< the total in battle
    eng::Ref<eng::Text> LuckySpinCoins;  ///< the total on the wheel screen
    int coins = 0;          ///< the total: re-read from "AllCoins" each frame, stepped by changes
    float duration = 0.5f;  ///< seconds of one animated change
    int rateCoins = kActionCoins;  ///< paid by `Rate`; the settings screen sets 0 once rated
    int likeCoins = kActionCoins;  ///< paid by `LikeFanpage`; 0 once liked
    int numberView = 0;            ///< working copy of "videoStore"
    /// The maker's social page; a wallet's template may name another.
    std::string fanpageUrl = "https://www.facebook.com/ragbrawl.game";

    /// Starts a change of +value (any int).
    void Add(int value);
    /// Starts a change of -value. Does not look at the balance: see `spend`.
    void Buy(int value);
    /// Buys when the balance covers `price`; otherwise logs "You don't have enough money"
    /// and returns false. The balance counts what running changes still owe, so two quick
    /// purchases can never take the total below 0.
    bool spend(int price);
    /// The total once every running change has landed.
    int balance();
    /// The change routine itself, as `Add` starts it: steps the total from where it is now
    /// to now + value. It runs only while the wallet is active; callers use `Add`.
    eng::Routine test(int value);
    /// +100000 (a button for development; no game flow calls it).
    void AddMoney();
    /// The store's free-coins video: each watched video pays 300 and counts in "videoStore".
    void viewVideo();
    /// Opens the rating page, pays `rateCoins`, marks "rate" as "true".
    void Rate();
    /// Opens the social page, pays `likeCoins`, marks "like" as "true".
    void LikeFanpage();
    /// Offers the rate and like rewards again.
    void ResetLikeAndRate();

    /// Shows the stored total on the three labels and takes it into `coins`.
    void update() override;
    void onDisable() override;

    /// The preference store the wallet keeps its total in (opened on first use).
    eng::Preferences& prefs();

    static void describe(eng::TypeInfo<Coins>& t);

  private:
    struct Change {
        uint64_t id;
        int start, end;
        int shown;  // the part of this change already in the total, as start + part
        float elapsed = 0;
    };
    Change* find(uint64_t id);
    /// Writes the change's next step into the total; false once it has landed.
    bool step(uint64_t id);
    /// Adds `delta` to the stored total (kept within the int range).
    void addToTotal(int64_t delta);
    /// Lands every running change at once.
    void settle();

    std::unique_ptr<eng::Preferences> prefs_;
    std::vector<Change> changes_;
    uint64_t nextChange_ = 1;
};
