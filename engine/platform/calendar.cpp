/*
 * Converts between dates and day numbers, checks date text and supplies the game's date. Both
 * conversions count years from March, which puts the leap day last, and share the offset 719468
 * that makes 1970-01-01 day 0. `today()` prefers the date held by `setDate()` and asks the system
 * clock only when none is set.
 */
#include "engine/platform/calendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {

std::optional<Date>& setDate() {
    static std::optional<Date> date;
    return date;
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// The digits of text[from, from + n) as a number; -1 unless all are digits.
int digits(std::string_view text, size_t from, size_t n) {
    int v = 0;
    const char* b = text.data() + from;
    auto [end, ec] = std::from_chars(b, b + n, v);
    if (ec != std::errc{} || end != b + n) return -1;
    // from_chars takes a leading minus, so "-123" gets this far and is refused here.
    for (size_t i = 0; i < n; ++i)
        if (b[i] < '0' || b[i] > '9') return -1;
    return v;
}

}  // namespace

// Civil-from-days and days-from-civil over the proleptic Gregorian calendar, counted in
// 400-year eras of 146097 days so that every day maps to exactly one number.
int64_t Date::dayNumber() const {
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero; the shift by 399 rounds down instead, so year -1 falls in
    // era -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080; 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

Date Date::fromDayNumber(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing. On an era's last day, 146096, this is (146096 - 100
    // + 4 - 1) / 365 = 399; without the last term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

std::string Date::text() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::optional<Date> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
    // The month is checked before `daysInMonth()` uses it as an index; a failed `digits()` gives
    // -1 and fails the lower bounds.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    return Date{y, m, d};
}

Date today() {
    if (setDate()) return *setDate();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void setToday(std::optional<Date> date) {
    setDate() = date;
}

}  // namespace eng
