/*
 * Holds the value helpers shared by expression evaluation and index keys, all working on one-byte
 * Windows-1252 strings. Blank-padded comparison and the 8-byte key pieces follow one ordering,
 * FormatStr and LeadingNumber implement STR and VAL, and FormatDtos writes dates. Letter-case maps
 * are built once, on first use, by round-tripping every byte through UTF-8 and the program's case
 * rules.
 */
#include "platform/xbase/expression_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/text/code_page.h"
#include "platform/text/date_time.h"
#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// STR lengths are clamped to 1..255 and decimals to 0..18.
constexpr int kMaxStrLength = 255;
constexpr int kMaxDecimals = 18;
// Day numbers of 1 January 1 and 31 December 9999.
constexpr double kFirstCalendarDay = -693593;
// IsCalendarDay tests against one past this value, so any fraction of the last day still counts as
// a calendar day.
constexpr double kLastCalendarDay = 2958465;

// Byte maps of the letter case of Windows-1252, built from the program's case rules.
using ByteMap = std::array<char, 256>;

// Every byte starts out mapped to itself. A byte changes only when its code point has a different
// partner and that partner converts back to a single byte other than "?".
ByteMap BuildCaseMap(char32_t (*partner)(char32_t)) {
    ByteMap map{};
    for (int byte = 0; byte < 256; ++byte) {
        char letter = static_cast<char>(byte);
        map[static_cast<std::size_t>(byte)] = letter;
        std::string utf8 = Windows1252ToUtf8(std::string_view(&letter, 1));
        std::size_t position = 0;
        char32_t code_point = 0;
        if (!DecodeUtf8(utf8, position, code_point)) continue;
        char32_t other = partner(code_point);
        if (other == code_point) continue;
        std::string other_utf8;
        AppendUtf8(other_utf8, other);
        std::string bytes = Utf8ToWindows1252(other_utf8);
        if (bytes.size() == 1 && bytes != "?") map[static_cast<std::size_t>(byte)] = bytes[0];
    }
    return map;
}

// Function-local static: built on the first call and then reused; C++ makes its initialization
// happen exactly once.
const ByteMap& UpperMap() {
    static const ByteMap map = BuildCaseMap(UpperCaseOf);
    return map;
}

const ByteMap& LowerMap() {
    static const ByteMap map = BuildCaseMap(LowerCaseOf);
    return map;
}

// Table lookup for exponents 0 to 22 and std::pow above that; callers pass only non-negative
// exponents.
double PowerOfTen(int exponent) {
    static constexpr std::array<double, 23> kPowers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return exponent < static_cast<int>(kPowers.size()) ? kPowers[static_cast<std::size_t>(exponent)]
                                                       : std::pow(10.0, exponent);
}

void FillAsterisks(int length, std::string& out) {
    out.assign(static_cast<std::size_t>(length), '*');
}

}  // namespace

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsPadding(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsPadding(text.front())) text.remove_prefix(1);
    return text;
}

// Example: "AB" and "AB  " compare equal. "AB" against "ABC" returns below zero, because the 'C'
// is compared with an implied blank.
int CompareBlankPadded(std::string_view a, std::string_view b) {
    a = WithoutTrailingBlanks(a);
    b = WithoutTrailingBlanks(b);
    std::size_t common = std::min(a.size(), b.size());
    if (int order = std::memcmp(a.data(), b.data(), common); order != 0 || a.size() == b.size()) {
        return order;
    }
    // The longer one goes on with a character that is not a blank; the shorter with one.
    bool a_longer = a.size() > b.size();
    // A longer string whose next byte is below ' ' sorts below the shorter one, since that byte is
    // less than the blank it stands against.
    auto next = static_cast<unsigned char>(a_longer ? a[common] : b[common]);
    int longer_order = next < ' ' ? -1 : 1;
    return a_longer ? longer_order : -longer_order;
}

// Packs eight bytes with the first byte in the highest position, so comparing pieces as integers
// matches memcmp order. Positions past the trimmed end read as ' ', which keeps the piece
// consistent with CompareBlankPadded.
std::uint64_t BlankPaddedPiece(std::string_view text, std::size_t offset) {
    text = WithoutTrailingBlanks(text);
    std::uint64_t piece = 0;
    for (std::size_t i = offset; i < offset + 8; ++i) {
        auto letter = static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
        piece = (piece << 8) | letter;
    }
    return piece;
}

void FormatStr(double value, int length, int decimals, std::string& out) {
    length = std::clamp(length, 1, kMaxStrLength);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // A magnitude of at least 10^length cannot fit even without decimals, so it is rejected before
    // any formatting.
    if (!std::isfinite(value) || std::abs(value) >= PowerOfTen(length)) {
        FillAsterisks(length, out);
        return;
    }
    std::array<char, 400> buffer{};
    // Tries the asked decimals first, then one fewer each time. For 3.14159 with length 3 and
    // decimals 2, "3.14" is too long and "3.1" fits. For −99.5 with length 3 the rounding gives
    // "-100", four characters, so the result is asterisks.
    for (int places = decimals; places >= 0; --places) {
        double scale = PowerOfTen(places);
        double rounded = std::round(value * scale) / scale;
        // −0.0 compares equal to 0, so this replaces it with +0.
        if (rounded == 0) rounded = 0;  // no "-0"
        // Whole numbers, the common key, are written as integers: the same text, faster.
        std::size_t written =
            places == 0 && std::abs(rounded) < 1e15
                ? fmt::format_to_n(buffer.data(), buffer.size(), "{}",
                                   static_cast<std::int64_t>(rounded))
                      .size
                : fmt::format_to_n(buffer.data(), buffer.size(), "{:.{}f}", rounded, places).size;
        // Pads on the left with blanks to exactly length characters.
        if (written <= static_cast<std::size_t>(length)) {
            out.assign(static_cast<std::size_t>(length) - written, ' ');
            out.append(buffer.data(), written);
            return;
        }
    }
    FillAsterisks(length, out);
}

// Copies the sign, digits, decimal point and exponent into a buffer for std::from_chars. A leading
// '+' is skipped, and decimal_separator is written as '.'. With ',' as separator, "  -12,5xyz"
// gives −12.5.
double LeadingNumber(std::string_view text, char decimal_separator) {
    text = WithoutLeadingBlanks(text);
    std::array<char, 64> number{};
    std::size_t length = 0;
    std::size_t at = 0;
    // Characters beyond the 64-byte buffer are dropped, but at still advances past them.
    auto take = [&](char letter) {
        if (length < number.size()) number[length++] = letter;
        ++at;
    };
    auto digits = [&] {
        std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') take(text[at]);
        return at > start;
    };
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-')
            take('-');
        else
            ++at;
    }
    bool whole = digits();
    bool fraction = false;
    if (at < text.size() && (text[at] == '.' || text[at] == decimal_separator)) {
        take('.');
        fraction = digits();
    }
    // No digit before or after the point, as in "." or "abc", gives 0.
    if (!whole && !fraction) return 0;
    std::size_t mantissa_end = length;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        take('e');
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) take(text[at]);
        // The buffer is cut back to the mantissa, so "1E" and "1E+" read as 1.
        if (!digits()) length = mantissa_end;  // "1E" is just 1
    }
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + length, value);
    if (error == std::errc::result_out_of_range) {
        // An out-of-range result is returned as infinity with the text's sign.
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return error == std::errc{} ? value : 0;
}

// NaN fails both comparisons and so is never a calendar day.
bool IsCalendarDay(double day_number) {
    return day_number >= kFirstCalendarDay && day_number < kLastCalendarDay + 1;
}

void FormatDtos(double day_number, std::string& out) {
    out.clear();
    if (!IsCalendarDay(day_number)) {
        out.assign(8, ' ');
        return;
    }
    // The floor drops any time of day, so a day number with a fraction gives the same date as its
    // whole day.
    CivilDate date = DateFromDayNumber(std::floor(day_number));
    fmt::format_to(std::back_inserter(out), "{:04}{:02}{:02}", date.year, date.month, date.day);
}

// The first call of either function builds its map.
char UpperByte(char letter) {
    return UpperMap()[static_cast<unsigned char>(letter)];
}

char LowerByte(char letter) {
    return LowerMap()[static_cast<unsigned char>(letter)];
}

}  // namespace vorlant
