/*
 * Checks how a Locale formats and parses dates, times and numbers. A default Locale writes
 * ISO-like dates and a 24-hour clock. ParseDate follows whichever short_date_format is set, and
 * ParseNumber accepts either decimal separator.
 */
#include "platform/text/locale.h"

#include <gtest/gtest.h>

#include "platform/text/date_time.h"

namespace vorlant {
namespace {

TEST(LocaleTest, DefaultIsIsoLike) {
    Locale locale;
    // Dates travel as day numbers, and the fraction of a day is the time of day.
    double day = *DayNumberFromDate({1999, 12, 31});
    EXPECT_EQ(locale.ShortDate(day), "1999-12-31");
    EXPECT_EQ(locale.LongDate(day), "31 December 1999");
    // Half a day after midnight is noon, so 0.5 formats as 12:00:00.
    EXPECT_EQ(locale.Time(day + 0.5), "12:00:00");
}

TEST(LocaleTest, ParsesDatesInTheShortDateOrder) {
    Locale iso;
    EXPECT_EQ(iso.ParseDate("1999-12-31"), DayNumberFromDate({1999, 12, 31}));
    // Surrounding blanks are ignored. A two-digit year of 29 lands in 2029, while 30 in the next
    // line lands in 1930.
    EXPECT_EQ(iso.ParseDate(" 29-2-5 "), DayNumberFromDate({2029, 2, 5}));
    EXPECT_EQ(iso.ParseDate("30-2-5"), DayNumberFromDate({1930, 2, 5}));
    Locale european;
    european.short_date_format = "dd/mm/yyyy";
    EXPECT_EQ(european.ParseDate("31/12/1999"), DayNumberFromDate({1999, 12, 31}));
    // With dd/mm order, 31 is read as the month, so the text is refused.
    EXPECT_FALSE(european.ParseDate("12/31/1999"));
    EXPECT_FALSE(iso.ParseDate("1999-12"));
    EXPECT_FALSE(iso.ParseDate("abc"));
    EXPECT_FALSE(iso.ParseDate(""));
}

TEST(LocaleTest, ParsesTimes) {
    Locale locale;
    // Times parse to a fraction of a day: 18 hours / 24 = 0.75.
    EXPECT_DOUBLE_EQ(*locale.ParseTime("18:00"), 0.75);
    EXPECT_DOUBLE_EQ(*locale.ParseTime("06:00:00"), 0.25);
    EXPECT_FALSE(locale.ParseTime("24:00"));
    EXPECT_FALSE(locale.ParseTime("12"));
}

TEST(LocaleTest, ParsesNumbersWithEitherSeparator) {
    Locale comma;
    comma.decimal_separator = ',';
    EXPECT_EQ(comma.ParseNumber("3,5"), 3.5);
    // The comma locale still accepts '.', and an exponent is allowed.
    EXPECT_EQ(comma.ParseNumber(" -1.25e2 "), -125.0);
    EXPECT_EQ(Locale().ParseNumber("+7"), 7.0);
    EXPECT_FALSE(Locale().ParseNumber("7x"));
    EXPECT_FALSE(Locale().ParseNumber(""));
}

}  // namespace
}  // namespace vorlant
