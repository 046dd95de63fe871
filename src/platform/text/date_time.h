#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlant {

// Dates are day numbers counted from 30 December 1899; the fraction is the time of day.

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// Proleptic Gregorian calendar; invalid dates (month 13, 30 February) give nullopt.
std::optional<double> DayNumberFromDate(const CivilDate& date);
// Whether the calendar reaches `day_number` (finite, years about -25000 to 29000);
// SYSMIS and damaged values do not.
bool InCalendarRange(double day_number);
// Outside the calendar's range the date is 0-00-00, which no real date is.
CivilDate DateFromDayNumber(double day_number);
ClockTime TimeFromDayNumber(double day_number);
double DayFractionFromTime(const ClockTime& time);

// Writes a day number through a pattern: yyyy yy mmmm mmm mm m dddd ddd dd d for the
// date, hh h nn n ss s zzz for the time; any other character stands for itself and text
// in double quotes is copied as it is. A day number outside the calendar's range gives
// an empty text.
std::string FormatDayNumber(double day_number, std::string_view pattern);

// Day number of the current local date and time.
double NowAsDayNumber();

}  // namespace vorlant
