#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Day numbers as spreadsheets count them from 30 December 1899 (1 January 1900 is day
// 2 there, since this count has no 29 February 1900), checked by hand.
TEST(DateTimeTest, DayNumbersOfKnownDates) {
    struct Case {
        CivilDate date;
        double day_number;
    };
    const Case cases[] = {
        {{1899, 12, 30}, 0},    {{1899, 12, 31}, 1},     {{1900, 1, 1}, 2},
        {{1900, 3, 1}, 61},     {{2000, 1, 1}, 36526},   {{2000, 2, 29}, 36585},
        {{1800, 1, 1}, -36522}, {{2026, 12, 14}, 46370},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayNumberFromDate(c.date), c.day_number) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(DateFromDayNumber(c.day_number), c.date) << c.day_number;
    }
}

TEST(DateTimeTest, InvalidDatesAreRefused) {
    EXPECT_FALSE(DayNumberFromDate({2001, 2, 29}));
    EXPECT_FALSE(DayNumberFromDate({2001, 13, 1}));
    EXPECT_FALSE(DayNumberFromDate({2001, 4, 31}));
    EXPECT_FALSE(DayNumberFromDate({2001, 1, 0}));
}

TEST(DateTimeTest, FractionIsTheTimeOfDay) {
    EXPECT_EQ(TimeFromDayNumber(36526.75), (ClockTime{18, 0, 0, 0}));
    EXPECT_EQ(TimeFromDayNumber(0.5 + 1.0 / 86400 * 61), (ClockTime{12, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(DayFractionFromTime({6, 0, 0, 0}), 0.25);
}

// Regression: SYSMIS (an unreadable date) overflowed the int day count and printed as
// 1899-12-30.
TEST(DateTimeTest, DayNumbersOutsideTheCalendarFormatAsEmpty) {
    const double outside[] = {SYSMIS, -SYSMIS, 1e10, -1e10, 1.0 / 0.0, 0.0 / 0.0};
    for (double day : outside) {
        EXPECT_FALSE(InCalendarRange(day)) << day;
        EXPECT_EQ(FormatDayNumber(day, "yyyy-mm-dd hh:nn"), "") << day;
        EXPECT_EQ(DateFromDayNumber(day), (CivilDate{0, 0, 0})) << day;
    }
    // 1 January 9999 (day 2958101, by the day count from 30 December 1899) still formats.
    EXPECT_TRUE(InCalendarRange(2958101));
    EXPECT_EQ(FormatDayNumber(2958101, "yyyy-mm-dd"), "9999-01-01");
}

TEST(DateTimeTest, FormatsThroughPatterns) {
    double day = *DayNumberFromDate({2024, 3, 5}) + DayFractionFromTime({7, 8, 9, 0});
    EXPECT_EQ(FormatDayNumber(day, "yyyy-mm-dd"), "2024-03-05");
    EXPECT_EQ(FormatDayNumber(day, "d/m/yy"), "5/3/24");
    EXPECT_EQ(FormatDayNumber(day, "dddd d mmmm yyyy"), "Tuesday 5 March 2024");
    EXPECT_EQ(FormatDayNumber(day, "ddd mmm"), "Tue Mar");
    EXPECT_EQ(FormatDayNumber(day, "hh:nn:ss"), "07:08:09");
    EXPECT_EQ(FormatDayNumber(day, "h\"h\"nn"), "7h08");
}

}  // namespace
}  // namespace vorlant
