/*
 * Converts between the text of a loaded settings document and typed values. Each reader asks the
 * document for the key's text and falls back to the caller's default when the key is absent or its
 * text fails to convert. The integer and real readers share one number parser, so both reject the
 * same bad text. Each writer formats its value, hands the result to the document's SetValue and
 * returns what that returns.
 */
#include "core/settings/ini_values.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// The most characters ReadIniString keeps; a longer stored value is cut, not rejected.
constexpr std::size_t kMaxValueLength = 255;

std::optional<double> ReadNumber(const IniDocument& document, std::string_view section,
                                 std::string_view key) {
    std::optional<std::string> value = document.Value(section, key);
    if (!value) return std::nullopt;
    std::optional<double> number = ProgramLocale().ParseNumber(*value);
    // Infinite and NaN results are treated like unreadable text, so neither numeric reader returns
    // them. ReadIniInt relies on this, because NaN would fail both of its range comparisons.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

}  // namespace

std::string ReadIniString(const IniDocument& document, std::string_view section,
                          std::string_view key, std::string_view default_value) {
    std::optional<std::string> value = document.Value(section, key);
    if (!value) return std::string(default_value);
    return std::string(Utf8Substr(*value, 0, kMaxValueLength));
}

bool ReadIniBool(const IniDocument& document, std::string_view section, std::string_view key,
                 bool default_value) {
    std::optional<std::string> value = document.Value(section, key);
    if (!value) return default_value;
    // Only a missing key gives the default: a present value such as "On", "2" or an empty string
    // reads as false.
    return EqualsIgnoringCase(*value, "TRUE") || EqualsIgnoringCase(*value, "YES") || *value == "1";
}

int ReadIniInt(const IniDocument& document, std::string_view section, std::string_view key,
               int default_value) {
    std::optional<double> number = ReadNumber(document, section, key);
    if (!number) return default_value;
    // Truncation is toward zero, so "-3.9" gives -3. A value outside int's range, such as "3e10",
    // gives the default instead of being cast.
    double whole = std::trunc(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return default_value;
    }
    return static_cast<int>(whole);
}

double ReadIniReal(const IniDocument& document, std::string_view section, std::string_view key,
                   double default_value) {
    return ReadNumber(document, section, key).value_or(default_value);
}

Font ReadIniFont(const IniDocument& document, std::string_view section, std::string_view key,
                 const Font& default_value) {
    std::optional<std::string> value = document.Value(section, key);
    return value ? ParseFont(*value, default_value) : default_value;
}

Colour ReadIniColour(const IniDocument& document, std::string_view section, std::string_view key,
                     Colour default_value) {
    std::optional<std::string> value = document.Value(section, key);
    if (!value) return default_value;
    // Text that is present but not a colour falls back to the default, just as a missing key does.
    return StringToColour(*value).value_or(default_value);
}

bool WriteIniString(IniDocument& document, std::string_view section, std::string_view key,
                    std::string_view value) {
    return document.SetValue(section, key, value);
}

bool WriteIniBool(IniDocument& document, std::string_view section, std::string_view key,
                  bool value) {
    // ReadIniBool reads these back through its case-insensitive match on "TRUE".
    return document.SetValue(section, key, value ? "True" : "False");
}

bool WriteIniInt(IniDocument& document, std::string_view section, std::string_view key, int value) {
    return document.SetValue(section, key, std::to_string(value));
}

bool WriteIniReal(IniDocument& document, std::string_view section, std::string_view key,
                  double value) {
    return document.SetValue(section, key, fmt::format("{}", value));
}

bool WriteIniFont(IniDocument& document, std::string_view section, std::string_view key,
                  const Font& value) {
    return document.SetValue(section, key, FontToString(value));
}

bool WriteIniColour(IniDocument& document, std::string_view section, std::string_view key,
                    Colour value) {
    return document.SetValue(section, key, ColourToString(value));
}

}  // namespace vorlant
