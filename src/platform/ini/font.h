#pragma once

#include <string>
#include <string_view>

#include "platform/ini/colour.h"

namespace vorlant {

// A font as the program remembers it: plain data, which the desktop turns into its own
// font object.
struct Font {
    std::string name;
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    Colour colour = kColourBlack;

    friend bool operator==(const Font&, const Font&) = default;
};

// Name, ",", size, ",", then " Bold" and " Italic" when set: "Courier New,10, Bold".
// Colour, underline and strike-out are not part of the text.
std::string FontToString(const Font& font);

// Reads that text: the name up to the first comma, the size (a positive whole number) up
// to the next comma, the styles by the words Bold and Italic after it. What the text
// does not hold (colour, underline, strike-out) comes from `fallback`; on any error the
// whole of `fallback` is returned.
Font ParseFont(std::string_view text, const Font& fallback);

}  // namespace vorlant
