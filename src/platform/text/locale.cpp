/*
 * Keeps the program's single Locale in a function-local static and implements its formatting and
 * parsing. Formatting hands the locale's patterns to FormatDayNumber. Parsing splits the trimmed
 * text into numeric parts with ReadNumberParts and then checks and converts them with the
 * date_time functions. SetProgramLocale replaces the very object ProgramLocale refers to, so
 * references taken earlier see the new values.
 */
#include "platform/text/locale.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>

#include "platform/text/date_time.h"
#include "platform/text/trim.h"

namespace vorlant {
namespace {

// Splits "12-31-1999" style text into its numeric parts; false on anything else.
template <std::size_t N>
bool ReadNumberParts(std::string_view text, std::string_view separators, std::size_t min_parts,
                     std::array<int, N>& parts, std::size_t& count) {
    count = 0;
    std::size_t position = 0;
    // The `<=` makes a trailing separator produce an empty last piece, which fails: "12-31-" is
    // refused, while "12-31-1999" gives three parts.
    while (position <= text.size()) {
        std::size_t end = text.find_first_of(separators, position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(position, end - position);
        // More than N parts fails, rather than ignoring the rest.
        if (piece.empty() || count == N) return false;
        auto [ptr, error] =
            std::from_chars(piece.data(), piece.data() + piece.size(), parts[count]);
        // from_chars accepts a leading '-' but not '+', and the whole piece must be digits.
        if (error != std::errc{} || ptr != piece.data() + piece.size()) return false;
        ++count;
        position = end + 1;
    }
    return count >= min_parts;
}

Locale& MutableProgramLocale() {
    // The object is built on first use with the struct's defaults.
    static Locale locale;
    return locale;
}

}  // namespace

const Locale& ProgramLocale() {
    return MutableProgramLocale();
}

void SetProgramLocale(Locale locale) {
    MutableProgramLocale() = std::move(locale);
}

std::string Locale::ShortDate(double day_number) const {
    return FormatDayNumber(day_number, short_date_format);
}

std::string Locale::LongDate(double day_number) const {
    return FormatDayNumber(day_number, long_date_format);
}

std::string Locale::Time(double day_number) const {
    return FormatDayNumber(day_number, time_format);
}

std::optional<double> Locale::ParseDate(std::string_view text) const {
    std::string separators = "/-.";
    // "/", "-" and "." are always accepted, together with the locale's own separator. Exactly
    // three parts are needed, so "1999-12" fails.
    separators.push_back(date_separator);
    std::array<int, 3> parts{};
    std::size_t count = 0;
    if (!ReadNumberParts(TrimView(text), separators, 3, parts, count)) return std::nullopt;

    // The order of y, m and d in the short date format decides which part is which.
    std::string order;
    // The first occurrence of each letter fixes its place: "dd.mm.yyyy" gives "dmy", so
    // "31.12.1999" reads day 31, month 12, year 1999.
    for (char letter : short_date_format) {
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if ((lower == 'y' || lower == 'm' || lower == 'd') &&
            order.find(lower) == std::string::npos) {
            order.push_back(lower);
        }
    }
    // A format that lacks one of the letters falls back to year, month, day.
    if (order.size() != 3) order = "ymd";
    CivilDate date;
    for (std::size_t i = 0; i < 3; ++i) {
        if (order[i] == 'y') date.year = parts[i];
        if (order[i] == 'm') date.month = parts[i];
        if (order[i] == 'd') date.day = parts[i];
    }
    // Any year below 100 is shifted: 0..29 become 2000..2029 and 30..99 become 1930..1999, so 5
    // gives 2005 and 75 gives 1975.
    if (date.year < 100) date.year += date.year < 30 ? 2000 : 1900;
    return DayNumberFromDate(date);
}

std::optional<double> Locale::ParseTime(std::string_view text) const {
    std::string separators = ":";
    separators.push_back(time_separator);
    std::array<int, 3> parts{};
    std::size_t count = 0;
    if (!ReadNumberParts(TrimView(text), separators, 2, parts, count)) return std::nullopt;
    // When only hour and minute are given, the seconds default to 0.
    ClockTime time{parts[0], parts[1], count == 3 ? parts[2] : 0, 0};
    // The ranges are checked here because DayFractionFromTime takes any values, so 24:00 is
    // refused.
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 59) {
        return std::nullopt;
    }
    return DayFractionFromTime(time);
}

std::optional<double> Locale::ParseNumber(std::string_view text) const {
    std::string normalised(TrimView(text));
    // Only the locale's separator is turned into '.', and a '.' already in the text is kept, so
    // both forms parse; with ',' as the separator, "1,5" becomes "1.5".
    if (decimal_separator != '.') {
        for (char& letter : normalised) {
            if (letter == decimal_separator) letter = '.';
        }
    }
    std::string_view digits = normalised;
    // A leading '+' is dropped because from_chars accepts only '-', and text that was only '+' is
    // then empty and fails.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    double value = 0;
    auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Any characters after the number, as in "12abc", make the parse fail.
    if (error != std::errc{} || ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace vorlant
