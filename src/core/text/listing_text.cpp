/*
 * Builds the fields of fixed-width listings. FormatNumber and FormatNumberZero both go through
 * FormatWith, which tries fixed-point text, cuts fraction digits and falls back to exponent forms.
 * It then lowers the decimals by recursion until the number fits behind a blank, or fills the
 * field with stars. Every number passes WithSeparator. The leading-zero switch is one process-wide
 * flag, read by FormatNumber and saved and restored by LeadingZeroKept. Padding measures UTF-8
 * characters.
 */
#include "core/text/listing_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/base/missing_values.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/trim.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

bool leading_zero_dropped = true;

int Length(std::string_view text) {
    return static_cast<int>(Utf8Length(text));
}

// Formatting rounds exact binary ties to even ("2.5" -> "2"); listings round them away
// from zero, as people do. Moving one step away from zero turns a tie into a clear case
// and changes no other value's digits.
double AwayFromZeroTie(double value) {
    return std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
}

// Drops the "+" and the leading zeros of an exponent ("1.5E+020" -> "1.5E20").
std::string CompactExponent(std::string text) {
    std::size_t e = text.find('E');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e + 1);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') sign = "-";
        exponent.erase(0, 1);
    }
    // The min keeps the exponent's last digit, so "+000" becomes "0" rather than nothing, and
    // "020" becomes "20".
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + sign + exponent;
}

std::string WithSeparator(std::string text) {
    // fmt always writes a point, so the locale's separator is swapped in afterwards. FormatWith
    // then searches for this same separator.
    char separator = ProgramLocale().decimal_separator;
    if (separator != '.') std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Steps 3 and 4: fixed-point text, or exponent form for values too large for fixed
// point, fitted into `room` characters when possible.
std::string FixedText(double value, int decimals, int room) {
    // Below 1e15 the value is printed in fixed point with the tie nudge. From there it uses
    // exponent form: first with up to fifteen significant digits, then with one mantissa decimal
    // fewer per pass until it fits `room` or no decimals are left.
    constexpr double kFixedLimit = 1e15;
    if (std::fabs(value) < kFixedLimit) {
        return WithSeparator(fmt::format("{:.{}f}", AwayFromZeroTie(value), decimals));
    }
    std::string text = CompactExponent(fmt::format("{:.15G}", value));
    for (int mantissa_decimals = 14; Length(text) > room && mantissa_decimals >= 0;
         --mantissa_decimals) {
        text = CompactExponent(fmt::format("{:.{}E}", value, mantissa_decimals));
    }
    return WithSeparator(text);
}

// Exponent form with a four-digit exponent and a sign column, `width` characters wide.
std::string WideExponentText(double value, int width) {
    constexpr int kFixedParts = 9;  // sign, digit, point, "E", exponent sign, four digits
    int mantissa_decimals = std::max(0, width - kFixedParts);
    std::string text = fmt::format("{:.{}E}", value, mantissa_decimals);
    std::size_t e = text.find('E');
    // e + 2 skips "E" and its sign, and the exponent is padded to four digits. For example, 1.5e20
    // at width 12 gives "1.500E+20" and then " 1.500E+0020".
    std::string exponent = text.substr(e + 2);
    exponent.insert(0, static_cast<std::size_t>(std::max(0, 4 - static_cast<int>(exponent.size()))),
                    '0');
    text = text.substr(0, e + 2) + exponent;
    return WithSeparator(value < 0 ? text : " " + text);
}

// The last resort: shortens the wide exponent form by three characters, taking
// leading zeros of the exponent first and then digits of the mantissa.
std::string NarrowExponentText(double value, int width) {
    std::string text = WideExponentText(value, width + 3);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    // Each pass removes one character: a zero opening the exponent while another digit follows it,
    // otherwise the mantissa digit before "E". For example, "1.500E+0020" becomes "1.500E+020",
    // then "1.500E+20", then "1.50E+20".
    for (int i = 0; i < 3; ++i) {
        std::size_t e = text.find('E');
        std::size_t first_digit = e + 2;
        if (first_digit < text.size() - 1 && text[first_digit] == '0') {
            text.erase(first_digit, 1);
        } else if (e > 0) {
            text.erase(e - 1, 1);
        }
    }
    return text;
}

std::string FormatWith(double value, int width, int decimals, bool drop_leading_zero) {
    if (width <= 0) return {};
    // Decimals are capped at width - 2, and `room` is width - 1, so one character stays free for
    // the blank in front.
    decimals = std::min(decimals, width - 2);
    const int room = width - 1;
    const char separator = ProgramLocale().decimal_separator;
    std::string text;
    // SYSMIS, infinities and NaN leave the text empty, which the padding below turns into a field
    // of blanks.
    if (value != SYSMIS && std::isfinite(value)) {
        text = FixedText(value, std::max(decimals, 0), room);
        // Only values above 1 in size have their fraction cut here. For example, 1234.5678 in
        // width 7 with 3 decimals gives "1234.568", which is cut to "1234.5" and padded to "
        // 1234.5".
        if (std::fabs(value) > 1 && Length(text) > room) {
            std::size_t e = text.find('E');
            while (text.find(separator) != std::string::npos && Length(text) > room) {
                if (e == std::string::npos) {
                    text.pop_back();
                } else {
                    text.erase(--e, 1);
                }
            }
            if (Length(text) > room) text = NarrowExponentText(value, width);
        }
        // Removes the first "0" that is followed by the separator, so "-0.5" becomes "-.5".
        if (drop_leading_zero && std::fabs(value) < 1) {
            std::string zero_pair = std::string("0") + separator;
            std::size_t at = text.find(zero_pair);
            if (at != std::string::npos) text.erase(at, 1);
        }
        // A separator left without digits is dropped: "123.45" in width 5 is cut to "123." and
        // then becomes "123".
        if (!text.empty() && text.back() == separator) text.pop_back();
    }
    text.insert(0, static_cast<std::size_t>(std::max(0, width - Length(text))), ' ');
    // A field with no blank in front is tried again with one decimal fewer. For example, 0.123456
    // in width 4 with the leading zero kept gives "0.12", which fills the field, so the retry
    // gives " 0.1".
    if (text.front() != ' ' || Length(text) > width) {
        // No decimals left to give up: the column cannot hold the number.
        if (decimals <= 0) return std::string(static_cast<std::size_t>(width), '*');
        return FormatWith(value, width, decimals - 1, drop_leading_zero);
    }
    return text;
}

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
    // An empty pattern would never move `position` forward, so the text is returned as it is.
    if (pattern.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        // Matching ignores letter case, but each match advances by pattern.size() bytes, and
        // unmatched text is copied one byte at a time.
        if (StartsWithIgnoringCase(text.substr(position), pattern)) {
            result.append(replacement);
            position += pattern.size();
        } else {
            result.push_back(text[position++]);
        }
    }
    return result;
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text, " "));
}

std::string FormatNumber(double value, int width, int decimals) {
    return FormatWith(value, width, decimals, leading_zero_dropped);
}

std::string FormatNumberZero(double value, int width, int decimals) {
    return FormatWith(value, width, decimals, false);
}

bool LeadingZeroDropped() {
    return leading_zero_dropped;
}

void SetLeadingZeroDropped(bool dropped) {
    leading_zero_dropped = dropped;
}

std::string PadRight(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string result(Utf8Substr(text, 0, static_cast<std::size_t>(width)));
    result.append(static_cast<std::size_t>(std::max(0, width - Length(result))), ' ');
    return result;
}

std::string PadLeft(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string result(static_cast<std::size_t>(std::max(0, width - Length(text))), ' ');
    result.append(text);
    // Cutting after the blanks keeps the start of an overlong text and loses its end.
    return std::string(Utf8Substr(result, 0, static_cast<std::size_t>(width)));
}

std::string PadCentre(std::string_view text, int width) {
    if (width <= 0) return {};
    int length = Length(text);
    int missing = std::max(0, width - length);
    // An odd number of blanks puts the extra one in front: "ab" in width 5 gets two blanks before
    // it and one after.
    int in_front = (missing + 1) / 2;
    std::string result(static_cast<std::size_t>(in_front), ' ');
    result.append(text);
    result.append(static_cast<std::size_t>(missing - in_front), ' ');
    return std::string(Utf8Substr(result, 0, static_cast<std::size_t>(width)));
}

std::string RepeatChar(std::string_view character, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result.append(character);
    return result;
}

std::string IntText(long long value, int width) {
    // fmt pads to at least `width` and never cuts, so a longer number widens the field.
    return fmt::format("{:>{}}", value, width);
}

}  // namespace vorlant
