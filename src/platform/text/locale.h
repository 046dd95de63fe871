#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlant {

// The conventions every conversion between numbers, dates and text follows. One object
// serves the whole program; its default is "." and ISO-like dates.
struct Locale {
    char decimal_separator = '.';
    char date_separator = '-';
    char time_separator = ':';
    std::string short_date_format = "yyyy-mm-dd";
    std::string long_date_format = "d mmmm yyyy";
    std::string time_format = "hh:nn:ss";

    std::string ShortDate(double day_number) const;
    std::string LongDate(double day_number) const;
    std::string Time(double day_number) const;

    // Reads a date in the order of the short date format (year, month and day as
    // numbers separated by the date separator, "/" or "-"); a two-digit year is taken
    // in 1930..2029. Returns the day number, or nullopt when the text is not a date.
    std::optional<double> ParseDate(std::string_view text) const;

    // Reads "h:n" or "h:n:s"; returns the fraction of a day.
    std::optional<double> ParseTime(std::string_view text) const;

    // Reads a number written with either "." or the decimal separator, with optional
    // sign, exponent and surrounding blanks.
    std::optional<double> ParseNumber(std::string_view text) const;
};

// The locale every conversion of the program uses; settings may replace it.
const Locale& ProgramLocale();
void SetProgramLocale(Locale locale);

}  // namespace vorlant
