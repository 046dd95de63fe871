#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlant {

// A colour in the encoding settings files use: 0x00BBGGRR for a plain colour,
// 0xFF0000nn for the desktop's system colour number nn (window, button face...), and
// the two markers kColourNone and kColourDefault. Turning system colours into RGB is
// the desktop's business; here they are only carried.
struct Colour {
    std::uint32_t value = 0;

    static constexpr Colour FromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return Colour{static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
                      static_cast<std::uint32_t>(blue) << 16};
    }
    constexpr bool IsSystemColour() const { return (value & 0xFF000000u) == 0xFF000000u; }
    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(value); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(value >> 8); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(value >> 16); }

    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kColourBlack{0x000000};
inline constexpr Colour kColourWhite{0xFFFFFF};
inline constexpr Colour kColourNone{0x1FFFFFFF};
inline constexpr Colour kColourDefault{0x20000000};

// The colour's name when it has one ("clBlack", "clBtnFace"), otherwise "$" and eight
// hexadecimal digits ("$0080FF00").
std::string ColourToString(Colour colour);

// Reads a name (letter case ignored), "$" with hexadecimal digits, or a decimal number
// (system colours are negative as 32-bit integers). nullopt for anything else.
std::optional<Colour> StringToColour(std::string_view text);

}  // namespace vorlant
