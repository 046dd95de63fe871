/*
 * Converts between day numbers (days since 30 December 1899, with the fraction as the time of day)
 * and calendar dates and clock times. Dates go through std::chrono's sys_days using a fixed offset
 * from the Unix epoch. InCalendarRange guards the conversions that pass through int, and
 * out-of-range input gives a zero date or an empty text. FormatDayNumber expands runs of pattern
 * letters into fields, and NowAsDayNumber builds the current local moment from the same functions.
 */
#include "platform/text/date_time.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace vorlant {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// 30 December 1899 counted from 1 January 1970.
constexpr int kEpochOffsetDays = -25569;
// Well inside what int arithmetic and the calendar of std::chrono can take.
constexpr double kDayNumberLimit = 10'000'000;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1..12 for the index; DayNumberFromDate checks the month before it calls
    // this.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::string Padded(int value, int digits) {
    // The value is zero-padded to at least `digits` characters but never cut, so year 12345 with 4
    // digits keeps all five, and a negative value keeps its sign.
    return fmt::format("{:0{}}", value, digits);
}

// Length of the run of `letter` (any case) at `position`.
std::size_t RunLength(std::string_view pattern, std::size_t position) {
    // Letters are compared in lower case, so "MMm" is one run of three.
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[position])));
    std::size_t end = position;
    while (end < pattern.size() &&
           std::tolower(static_cast<unsigned char>(pattern[end])) == letter) {
        ++end;
    }
    return end - position;
}

}  // namespace

std::optional<double> DayNumberFromDate(const CivilDate& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    auto days = std::chrono::sys_days{std::chrono::year{date.year} /
                                      std::chrono::month{static_cast<unsigned>(date.month)} /
                                      std::chrono::day{static_cast<unsigned>(date.day)}};
    // Day 0 is -25569 in sys_days, so the count minus the offset gives the day number; for
    // example, 1970-01-01 gives 0 + 25569 = 25569.
    return static_cast<double>(days.time_since_epoch().count() - kEpochOffsetDays);
}

bool InCalendarRange(double day_number) {
    return std::isfinite(day_number) && std::abs(day_number) < kDayNumberLimit;
}

CivilDate DateFromDayNumber(double day_number) {
    // An out-of-range value gives the all-zero date, which DayNumberFromDate would reject.
    if (!InCalendarRange(day_number)) return {0, 0, 0};
    // floor is used, not truncation, so -0.25 (6 pm) belongs to day -1, 29 December 1899.
    auto whole = static_cast<int>(std::floor(day_number));
    std::chrono::year_month_day ymd{
        std::chrono::sys_days{std::chrono::days{whole + kEpochOffsetDays}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

ClockTime TimeFromDayNumber(double day_number) {
    if (!std::isfinite(day_number)) return {};
    // The fraction is measured above the floor, so a negative day number still gives a time
    // counted forward from midnight: -0.25 gives 0.75, which is 18:00.
    double fraction = day_number - std::floor(day_number);
    auto milliseconds = static_cast<long long>(std::llround(fraction * 86'400'000.0));
    // Rounding can reach a full day: a fraction of 0.9999999999 rounds to 86400000 ms. That result
    // is held at 23:59:59.999 instead of becoming 00:00 of a date that DateFromDayNumber did not
    // move.
    if (milliseconds >= 86'400'000) milliseconds = 86'399'999;
    ClockTime time;
    time.hour = static_cast<int>(milliseconds / 3'600'000);
    time.minute = static_cast<int>(milliseconds / 60'000 % 60);
    time.second = static_cast<int>(milliseconds / 1000 % 60);
    time.millisecond = static_cast<int>(milliseconds % 1000);
    return time;
}

double DayFractionFromTime(const ClockTime& time) {
    double milliseconds =
        ((time.hour * 60.0 + time.minute) * 60.0 + time.second) * 1000.0 + time.millisecond;
    return milliseconds / 86'400'000.0;
}

std::string FormatDayNumber(double day_number, std::string_view pattern) {
    if (!InCalendarRange(day_number)) return {};
    CivilDate date = DateFromDayNumber(day_number);
    ClockTime time = TimeFromDayNumber(day_number);
    // Day 0 was a Saturday, so subtracting 1 and taking a non-negative modulo gives index 6. Day 1
    // gives 0, Sunday, and day -1 gives ((-2 % 7) + 7) % 7 = 5, Friday.
    int weekday = ((static_cast<int>(std::floor(day_number)) - 1) % 7 + 7) % 7;
    std::string text;
    std::size_t position = 0;
    while (position < pattern.size()) {
        char letter =
            static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[position])));
        // A quoted section is copied without its quotes, and an unclosed quote runs to the end of
        // the pattern.
        if (pattern[position] == '"') {
            std::size_t close = pattern.find('"', position + 1);
            if (close == std::string_view::npos) close = pattern.size();
            text.append(pattern.substr(position + 1, close - position - 1));
            position = close + 1;
            continue;
        }
        std::size_t run = RunLength(pattern, position);
        switch (letter) {
            // Three or more y give the four-digit year, and one or two give its last two digits;
            // for example, 2024 with "yy" gives 24.
            case 'y': text += run >= 3 ? Padded(date.year, 4) : Padded(date.year % 100, 2); break;
            case 'm':
                if (run >= 4) {
                    text += kMonthNames[static_cast<std::size_t>(date.month - 1)];
                } else if (run == 3) {
                    text += kMonthNames[static_cast<std::size_t>(date.month - 1)].substr(0, 3);
                } else {
                    // One or two m pad the month to that width, so March gives 3 for "m" and 03
                    // for "mm".
                    text += Padded(date.month, static_cast<int>(run));
                }
                break;
            case 'd':
                if (run >= 4) {
                    text += kDayNames[static_cast<std::size_t>(weekday)];
                } else if (run == 3) {
                    text += kDayNames[static_cast<std::size_t>(weekday)].substr(0, 3);
                } else {
                    text += Padded(date.day, static_cast<int>(run));
                }
                break;
            // Time letters use at most two digits, while "z" always writes three whatever the run
            // length, so 5 ms prints as 005.
            case 'h': text += Padded(time.hour, run >= 2 ? 2 : 1); break;
            case 'n': text += Padded(time.minute, run >= 2 ? 2 : 1); break;
            case 's': text += Padded(time.second, run >= 2 ? 2 : 1); break;
            case 'z': text += Padded(time.millisecond, 3); break;
            // Any other run, including letters, is copied as it stands.
            default: text.append(pattern.substr(position, run)); break;
        }
        position += run;
    }
    return text;
}

double NowAsDayNumber() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Seconds are whole, so the
    // millisecond is 0.
    double day = *DayNumberFromDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    return day + DayFractionFromTime({local.tm_hour, local.tm_min, local.tm_sec, 0});
}

}  // namespace vorlant
