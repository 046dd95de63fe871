#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The styled text the notebook exchanges with rich-text editors and RTF files: runs of
// UTF-8 text, each with one character style. "\n" ends a paragraph, "\t" is a tab and
// "\f" a page break.

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

// The highlight the notebook's Highlight button sets.
inline constexpr RgbColour kHighlightYellow{255, 255, 0};

struct CharacterStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::optional<RgbColour> colour;     // none: the reader's default text colour
    std::optional<RgbColour> highlight;  // none: no background
    friend bool operator==(const CharacterStyle&, const CharacterStyle&) = default;
};

struct StyledRun {
    std::string text;
    CharacterStyle style;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

struct RichDocument {
    std::vector<StyledRun> runs;

    // Adds text in `style`, joining it to the last run when the style is the same, so
    // a document never holds two neighbouring runs of one style.
    void Append(std::string_view text, const CharacterStyle& style = {});

    // The text without styles.
    std::string PlainText() const;

    friend bool operator==(const RichDocument&, const RichDocument&) = default;
};

}  // namespace vorlant
