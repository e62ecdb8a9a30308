// Calendar dates: strict reading of YYYY-MM-DD, and day numbers that count one per day.
#include <gtest/gtest.h>

#include "engine/platform/calendar.h"

namespace {

TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2026-12-25", true},  {"2024-02-29", true},  {"2000-02-29", true},
        {"1900-02-29", false}, {"2026-02-29", false}, {"2026-04-31", false},
        {"2026-13-01", false}, {"2026-00-10", false}, {"2026-1-01", false},
        {"20261225", false},   {" 2026-12-25", false}, {"2026-12-25x", false},
        {"+026-12-25", false}, {"0000-01-01", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<eng::Date> d = eng::parseDate(c.text);
        ASSERT_EQ(d.has_value(), c.ok);
        // A refused text leaves the optional empty, so only accepted rows are read back. Their
        // text must come out exactly as it went in, zero padding included.
        if (d) {
            EXPECT_EQ(d->text(), c.text);
        }
    }
}

TEST(CalendarDate, DayNumbersStepByOneAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ((eng::Date{1970, 1, 1}.dayNumber()), 0);
    // 2000 is a leap year, so 28 February to 1 March is two steps, by way of the 29th. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((eng::Date{2000, 3, 1}.dayNumber() - eng::Date{2000, 2, 28}.dayNumber()), 2);
    EXPECT_EQ((eng::Date{2027, 1, 1}.dayNumber() - eng::Date{2026, 12, 31}.dayNumber()), 1);
    // The range takes in 1900 and 2100, which have no 29 February, and 2000, which has one.
    eng::Date d{1899, 12, 20};
    for (int64_t n = d.dayNumber(); n < eng::Date{2101, 1, 10}.dayNumber(); ++n) {
        const eng::Date back = eng::Date::fromDayNumber(n);
        ASSERT_EQ(back.dayNumber(), n);
        ASSERT_TRUE(eng::parseDate(back.text())) << back.text();
        // Here d is the date of day n, so its ordering is compared with that of the day numbers.
        ASSERT_LT(d, eng::Date::fromDayNumber(n + 1));
        d = eng::Date::fromDayNumber(n + 1);
    }
}

TEST(CalendarDate, ASetDateIsTodayUntilCleared) {
    eng::setToday(eng::Date{2031, 5, 6});
    EXPECT_EQ(eng::today().text(), "2031-05-06");
    eng::setToday(std::nullopt);
    EXPECT_NE(eng::today().text(), "2031-05-06");
}

}  // namespace
