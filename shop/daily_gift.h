#pragma once
/// The daily gifts: a calendar of rewards claimed one per calendar day, and its table.
///
/// The player claims the next day of the calendar on any day later than the last claim; a
/// skipped day loses nothing, the calendar simply goes on with its next day. After the
/// last day the calendar starts again at day 1. Two preference keys keep the progress:
/// "DailyGiftDay", the days claimed in this round, and "DailyGiftDate", the date of the
/// last claim. A clock set back before the last claim gives no claim until the clock is
/// past that date again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/calendar.h"
#include "engine/platform/preferences.h"
#include "progression/cotsume.h"
#include "progression/power.h"
#include "progression/weapon.h"

namespace prefkey {
inline constexpr std::string_view DailyGiftDay = "DailyGiftDay";    ///< int: days claimed
inline constexpr std::string_view DailyGiftDate = "DailyGiftDate";  ///< text: last claim
}  // namespace prefkey

/// One day of the calendar. A weapon or costume already owned pays `amount` coins instead.
struct DailyReward {
    enum class Kind { Coins, Power, Weapon, Cotsume };
    Kind kind = Kind::Coins;
    std::string id;  ///< the power-up, weapon or costume (as text)
    int amount = 0;  ///< coins, power-up units, or the coins paid for an owned item
};

/// The days in order (day 1 first), read from content/daily/rewards.json.
struct DailyRewards {
    std::vector<DailyReward> days;

    /// Nothing, with `error` naming the file and the day, when the table breaks its format.
    static std::optional<DailyRewards> parse(std::string_view text, const std::string& file,
                                             std::string& error);
    static std::optional<DailyRewards> load(const std::string& path, std::string& error);
    /// "" or the first fault against these records: an id none of them has, a costume
    /// that is sold rather than given, or a daily-gift weapon off its labelled day.
    std::string check(const std::vector<Weapon*>& weapons, const std::vector<Cotsume*>& cotsumes,
                      const std::vector<Power*>& powers) const;
};

/// The table's file under a content folder.
std::string dailyRewardsFile(const std::string& contentRoot);

class Catalogue;
/// The content check of the table under `contentRoot` against the catalogue: "" or the
/// first fault, naming the file. A table that passes is kept in `checked` when given.
std::string checkDailyRewards(const std::string& contentRoot, const Catalogue& catalogue,
                              DailyRewards* checked = nullptr);
/// The content check's summary line: "daily gifts: 15 days (5 weapons, 2 costumes,
/// 4 power-ups, 4 of coins)".
std::string dailyRewardsSummary(const DailyRewards& rewards);

/// Where the calendar stands on a date.
struct DailyView {
    enum class Status { Claimable, ClaimedToday, ClockBehind };
    Status status = Status::Claimable;
    int claimed = 0;  ///< days shown as claimed (1..claimed)
    int today = 0;    ///< the day shown as today's (0: none, the clock is behind)
    int next = 1;     ///< the day the next claim pays
    std::optional<eng::Date> nextDate;  ///< the first date that may claim (none: today may)
};

/// The calendar's progress in the preference store.
class DailyCalendar {
  public:
    DailyCalendar(eng::Preferences& prefs, int days) : prefs_(prefs), days_(days) {}

    DailyView view(eng::Date today) const;
    /// Records the claim of `view(today).next` on `today`.
    void recordClaim(eng::Date today);

  private:
    eng::Preferences& prefs_;
    int days_;
};
