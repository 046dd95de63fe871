/*
 * Converts Colour values to and from the text that settings files hold, through one table of
 * names. ColourToString scans the table in order and falls back to "$" with eight hex digits.
 * StringToColour trims spaces, tries each name ignoring letter case, then reads "$" hex or a
 * decimal number that fits in 32 bits. Every text the writer produces reads back to the same
 * value.
 */
#include "platform/ini/colour.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <limits>

#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t value;
};

// A high byte of all ones marks a system colour, and the entries below OR the desktop's colour
// number into the low bits: kSystem | 15 is 0xFF00000F.
constexpr std::uint32_t kSystem = 0xFF000000u;

// Where two names share a value, the first is the one written.
constexpr std::array kNamedColours = {
    NamedColour{"clBlack", 0x000000},
    NamedColour{"clMaroon", 0x000080},
    NamedColour{"clGreen", 0x008000},
    NamedColour{"clOlive", 0x008080},
    NamedColour{"clNavy", 0x800000},
    NamedColour{"clPurple", 0x800080},
    NamedColour{"clTeal", 0x808000},
    NamedColour{"clGray", 0x808080},
    NamedColour{"clSilver", 0xC0C0C0},
    NamedColour{"clRed", 0x0000FF},
    NamedColour{"clLime", 0x00FF00},
    NamedColour{"clYellow", 0x00FFFF},
    NamedColour{"clBlue", 0xFF0000},
    NamedColour{"clFuchsia", 0xFF00FF},
    NamedColour{"clAqua", 0xFFFF00},
    NamedColour{"clWhite", 0xFFFFFF},
    NamedColour{"clMoneyGreen", 0xC0DCC0},
    NamedColour{"clSkyBlue", 0xF0CAA6},
    NamedColour{"clCream", 0xF0FBFF},
    NamedColour{"clMedGray", 0xA4A0A0},
    NamedColour{"clNone", 0x1FFFFFFF},
    NamedColour{"clDefault", 0x20000000},
    NamedColour{"clScrollBar", kSystem | 0},
    NamedColour{"clBackground", kSystem | 1},
    NamedColour{"clActiveCaption", kSystem | 2},
    NamedColour{"clInactiveCaption", kSystem | 3},
    NamedColour{"clMenu", kSystem | 4},
    NamedColour{"clWindow", kSystem | 5},
    NamedColour{"clWindowFrame", kSystem | 6},
    NamedColour{"clMenuText", kSystem | 7},
    NamedColour{"clWindowText", kSystem | 8},
    NamedColour{"clCaptionText", kSystem | 9},
    NamedColour{"clActiveBorder", kSystem | 10},
    NamedColour{"clInactiveBorder", kSystem | 11},
    NamedColour{"clAppWorkSpace", kSystem | 12},
    NamedColour{"clHighlight", kSystem | 13},
    NamedColour{"clHighlightText", kSystem | 14},
    NamedColour{"clBtnFace", kSystem | 15},
    NamedColour{"clBtnShadow", kSystem | 16},
    NamedColour{"clGrayText", kSystem | 17},
    NamedColour{"clBtnText", kSystem | 18},
    NamedColour{"clInactiveCaptionText", kSystem | 19},
    NamedColour{"clBtnHighlight", kSystem | 20},
    NamedColour{"cl3DDkShadow", kSystem | 21},
    NamedColour{"cl3DLight", kSystem | 22},
    NamedColour{"clInfoText", kSystem | 23},
    NamedColour{"clInfoBk", kSystem | 24},
    NamedColour{"clHotLight", kSystem | 26},
    NamedColour{"clGradientActiveCaption", kSystem | 27},
    NamedColour{"clGradientInactiveCaption", kSystem | 28},
    NamedColour{"clMenuHighlight", kSystem | 29},
    NamedColour{"clMenuBar", kSystem | 30},
    NamedColour{"clLtGray", 0xC0C0C0},
    NamedColour{"clDkGray", 0x808080},
};

}  // namespace

std::string ColourToString(Colour colour) {
    // The scan stops at the first match, so 0xC0C0C0 is written as "clSilver" and never as
    // "clLtGray", which comes later in the table.
    for (const NamedColour& named : kNamedColours) {
        if (named.value == colour.value) return std::string(named.name);
    }
    // {:08X} pads to eight upper-case digits: 0xFF gives "$000000FF".
    return fmt::format("${:08X}", colour.value);
}

std::optional<Colour> StringToColour(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only spaces are trimmed, not tabs. Names are tried before the number forms.
    for (const NamedColour& named : kNamedColours) {
        if (EqualsIgnoringCase(named.name, text)) return Colour{named.value};
    }
    if (text.empty()) return std::nullopt;
    if (text.front() == '$') {
        text.remove_prefix(1);
        std::uint32_t value = 0;
        // from_chars in base 16 into an unsigned 32-bit value accepts neither a sign nor a "0x"
        // prefix. It reports more than 32 bits as out of range, so "$100000000" fails.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        // A lone "$" and trailing characters such as "$FFx" are rejected.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
            return std::nullopt;
        }
        return Colour{value};
    }
    std::int64_t value = 0;
    // The number is read as 64-bit so that both the signed and the unsigned 32-bit spelling fit:
    // "-16777201" and "4278190095" both give 0xFF00000F.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The accepted range runs from INT32_MIN to UINT32_MAX. A leading "+" or any trailing
    // character also fails.
    if (error != std::errc{} || end != text.data() + text.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    // The cast wraps negatives modulo 2^32, so a signed spelling keeps its bit pattern.
    return Colour{static_cast<std::uint32_t>(value)};
}

}  // namespace vorlant
