#pragma once
/// The calendar date of the player's clock, as days count for calendars (daily gifts). A
/// run may set its date (`--date`), so that calendars can be played through in scripts;
/// otherwise today is the local date of the system clock, read when asked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Date {
    int year = 1970, month = 1, day = 1;

    /// Days since 1970-01-01 (negative before it): one more per calendar day.
    int64_t dayNumber() const;
    static Date fromDayNumber(int64_t days);
    /// "YYYY-MM-DD".
    std::string text() const;

    auto operator<=>(const Date&) const = default;
};

/// Exactly "YYYY-MM-DD" naming a real day of the years 1 to 9999; nothing otherwise.
std::optional<Date> parseDate(std::string_view text);

/// The game's date: the one set, or the system clock's local date.
Date today();
/// Fixes the game's date for the rest of the run; nothing goes back to the system clock.
void setToday(std::optional<Date> date);

}  // namespace eng
