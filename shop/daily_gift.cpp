/*
 * Loads the daily gift table, checks it against the game's records, and works out from two saved
 * preferences which day may be claimed. Data passes through three stages: load reads the bytes,
 * parse enforces the format, and check compares ids with the catalogue, each reporting the first
 * fault as text. DailyCalendar is separate from the table and needs only its number of days. Its
 * view computes the state for a date without writing anything, and recordClaim stores progress but
 * hands out no reward.
 */
#include "shop/daily_gift.h"

#include <algorithm>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/scene/reflection.h"
#include "progression/catalogue.h"
#include "progression/lookup.h"

namespace {

// The 15-day calendar names the daily-gift weapons by the day their store label gives.
constexpr std::pair<int, std::string_view> kLabelledWeapons[] = {
    {1, "23"}, {2, "03"}, {7, "11"}, {10, "26"}, {15, "42"}};

// Names must match exactly, including lower case; anything else gives nothing, which parse reports
// as a fault of that day.
std::optional<DailyReward::Kind> kindFromName(std::string_view name) {
    using K = DailyReward::Kind;
    if (name == "coins") return K::Coins;
    if (name == "power") return K::Power;
    if (name == "weapon") return K::Weapon;
    if (name == "cotsume") return K::Cotsume;
    return std::nullopt;
}

}  // namespace

std::string dailyRewardsFile(const std::string& contentRoot) {
    return contentRoot + "/daily/rewards.json";
}

std::string checkDailyRewards(const std::string& contentRoot, const Catalogue& catalogue,
                              DailyRewards* checked) {
    const std::string file = dailyRewardsFile(contentRoot);
    std::string error;
    // A failed load fills error itself. The table is moved into checked only after check() finds
    // no fault, so on failure the caller's table stays as it was.
    if (std::optional<DailyRewards> table = DailyRewards::load(file, error)) {
        error = table->check(catalogue.weapons(), catalogue.cotsumes(), catalogue.powers());
        if (!error.empty()) error = file + ": " + error;
        else if (checked) *checked = std::move(*table);
    }
    return error;
}

std::string dailyRewardsSummary(const DailyRewards& rewards) {
    // Indexed by the value of Kind, so a fifth kind would need a larger array.
    int count[4] = {};
    for (const DailyReward& r : rewards.days) ++count[static_cast<int>(r.kind)];
    using K = DailyReward::Kind;
    auto of = [&](K k) { return std::to_string(count[static_cast<int>(k)]); };
    return "daily gifts: " + std::to_string(rewards.days.size()) + " days (" + of(K::Weapon) +
           " weapons, " + of(K::Cotsume) + " costumes, " + of(K::Power) + " power-ups, " +
           of(K::Coins) + " of coins)";
}

std::optional<DailyRewards> DailyRewards::parse(std::string_view text, const std::string& file,
                                                std::string& error) {
    // With these arguments broken JSON gives a discarded value instead of an exception; that is
    // not an object, so the first test below rejects it.
    const eng::Json j = eng::Json::parse(text, nullptr, false);
    // Returns std::nullopt, so "return fail(...)" both sets the message and ends parse with no
    // table.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": " + where + what;
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("days") || !j["days"].is_array() || j.size() != 1)
        return fail("", "must be an object holding only \"days\", an array of days");
    DailyRewards table;
    for (const eng::Json& d : j["days"]) {
        // Days are stored at the end of each pass, so the stored count plus one is the day being
        // read: with two stored, this entry must say "day": 3.
        const std::string where = "day " + std::to_string(table.days.size() + 1) + ": ";
        if (!d.is_object()) return fail(where, "must be an object");
        if (!d.contains("day") || !d["day"].is_number_integer() ||
            d["day"].get<int64_t>() != static_cast<int64_t>(table.days.size()) + 1)
            return fail(where, "\"day\" must count the days from 1 in order");
        // The type is tested before get, so a number or a missing key ends in the message below.
        const std::optional<DailyReward::Kind> kind =
            d.contains("kind") && d["kind"].is_string() ? kindFromName(d["kind"].get<std::string>())
                                                        : std::nullopt;
        if (!kind) return fail(where, "\"kind\" must be coins, power, weapon or cotsume");
        DailyReward r;
        r.kind = *kind;
        // Each kind has exactly its own keys: a misspelt one is a fault, not a default.
        const bool item = r.kind == DailyReward::Kind::Weapon || r.kind == DailyReward::Kind::Cotsume;
        const std::string amountKey = item ? "coinsIfOwned" : "amount";
        // The count includes "day" and "kind": a coins day adds just its amount, the others also
        // an id.
        const size_t keys = r.kind == DailyReward::Kind::Coins ? 3 : 4;
        if (d.size() != keys || !d.contains(amountKey) || !d[amountKey].is_number_integer())
            return fail(where, "a " + d["kind"].get<std::string>() + " day holds \"day\", \"kind\", " +
                                   (r.kind == DailyReward::Kind::Coins ? "" : "\"id\", ") + "and \"" +
                                   amountKey + "\", nothing else");
        const int64_t amount = d[amountKey].get<int64_t>();
        // An item already owned may pay 0 coins, but a day of coins or power-ups must give at
        // least 1.
        const int64_t least = r.kind == DailyReward::Kind::Weapon || r.kind == DailyReward::Kind::Cotsume ? 0 : 1;
        // The range is tested on the 64-bit value, before the cast to int, so 5000000000 is
        // refused and not cut down to some other number.
        if (amount < least || amount > 1000000)
            return fail(where, "\"" + amountKey + "\" must be from " + std::to_string(least) +
                                   " to 1000000");
        r.amount = static_cast<int>(amount);
        if (r.kind != DailyReward::Kind::Coins) {
            if (r.kind == DailyReward::Kind::Cotsume ? !d["id"].is_number_integer()
                                                     : !d["id"].is_string())
                return fail(where, r.kind == DailyReward::Kind::Cotsume
                                       ? "\"id\" of a costume is its number"
                                       : "\"id\" must be the record's text id");
            // Costume ids are numbers in the file but kept as text like the others, 34 becoming
            // "34"; check() turns them back.
            r.id = d["id"].is_string() ? d["id"].get<std::string>()
                                       : std::to_string(d["id"].get<int64_t>());
        }
        table.days.push_back(r);
    }
    // check() reads fixed days up to 15, so a shorter table must not get past this point.
    if (table.days.size() < 15) return fail("", "the calendar needs at least 15 days");
    return table;
}

std::optional<DailyRewards> DailyRewards::load(const std::string& path, std::string& error) {
    std::optional<std::vector<uint8_t>> bytes = eng::files::readAll(path, size_t{1} << 20);
    if (!bytes) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // The view borrows the bytes without copying them; they live until parse returns, and the
    // table holds its own strings.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 path, error);
}

std::string DailyRewards::check(const std::vector<Weapon*>& weapons,
                                const std::vector<Cotsume*>& cotsumes,
                                const std::vector<Power*>& powers) const {
    for (size_t i = 0; i < days.size(); ++i) {
        const DailyReward& r = days[i];
        const std::string where = "day " + std::to_string(i + 1) + ": ";
        switch (r.kind) {
            case DailyReward::Kind::Coins:
                break;
            case DailyReward::Kind::Power:
                if (!findPower(powers, r.id)) return where + "no power-up \"" + r.id + "\"";
                break;
            case DailyReward::Kind::Weapon:
                if (!findWeapon(weapons, r.id)) return where + "no weapon \"" + r.id + "\"";
                break;
            case DailyReward::Kind::Cotsume: {
                const Cotsume* c = findCotsume(cotsumes, std::stoi(r.id));
                if (!c) return where + "no costume " + r.id;
                // A level above 50 marks a gift, the same limit by which the costume store shows
                // "Gift" instead of a price.
                if (c->levelUnlock <= 50)
                    return where + "costume " + r.id + " is sold in the store, not a gift";
                break;
            }
        }
    }
    for (auto [day, id] : kLabelledWeapons) {
        // Day 15 is index 14, so the table needs at least 15 entries, as parse ensures.
        const DailyReward& r = days[static_cast<size_t>(day - 1)];
        if (r.kind != DailyReward::Kind::Weapon || r.id != id)
            return "day " + std::to_string(day) + ": must give weapon \"" + std::string(id) +
                   "\", as its store label says";
    }
    return "";
}

DailyView DailyCalendar::view(eng::Date today) const {
    DailyView v;
    // Clamping keeps a stored count outside the calendar, say after the table got shorter, within
    // 0 to days_.
    v.claimed = std::clamp(prefs_.getInt(prefkey::DailyGiftDay), 0, days_);
    std::optional<eng::Date> last;
    if (prefs_.hasKey(prefkey::DailyGiftDate)) {
        last = eng::parseDate(prefs_.getString(prefkey::DailyGiftDate));
        // A damaged date cannot hold a claim back; it counts as no claim yet.
        if (!last) eng::log::error("DailyGiftDate is not a date; the next gift may be claimed");
    }
    // Wraps after the last day: with 15 days, 4 claimed gives 5, and 15 claimed gives 15 % 15 + 1
    // = 1. days_ must be at least 1, as the remainder by zero is undefined.
    v.next = v.claimed % days_ + 1;
    if (!last || today > *last) {
        // The count drops to 0 only when a new claim is possible, so on the date of the last claim
        // the full round still shows as claimed.
        if (v.claimed == days_) v.claimed = 0;  // the round is over: a new one starts
        v.today = v.next;
        return v;
    }
    // With a last claim on 10 March, both 10 March and a clock set back to 9 March give 11 March
    // as the next date.
    v.nextDate = eng::Date::fromDayNumber(last->dayNumber() + 1);
    if (today == *last) {
        v.status = DailyView::Status::ClaimedToday;
        v.today = v.claimed;
    } else {
        v.status = DailyView::Status::ClockBehind;
    }
    return v;
}

// Does not test the status itself, so call it only when view(today) says Claimable; another call
// on the same date would count one more day.
void DailyCalendar::recordClaim(eng::Date today) {
    // Must be read before the date is written. After a full round of 15 it gives 0 claimed, so 1
    // is stored; read afterwards it would still give 15.
    const DailyView v = view(today);
    // The date first: were the game to stop between the two writes, the worst left is a
    // day paid twice on later days, never a second claim today.
    prefs_.setString(prefkey::DailyGiftDate, today.text());
    prefs_.setInt(prefkey::DailyGiftDay, v.claimed + 1);
}
