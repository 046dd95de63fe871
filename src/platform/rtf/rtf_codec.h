#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtf/rich_text.h"

namespace vorlant {

// Reads and writes the part of RTF the notebook needs: monospaced text with bold,
// italic, underline, strikeout, text colour and highlight, paragraphs, tabs and page
// breaks. Everything else a foreign writer puts in (fonts, sizes, paragraph layout,
// pictures, fields' instructions) is read past and dropped.

// True when `source` starts like an RTF document ("{\rtf", blanks allowed in front).
bool LooksLikeRtf(std::string_view source);

// The styled text of an RTF document; nullopt when `source` is not RTF. Damaged
// documents (unbalanced groups, cut off) give the text read up to the damage.
// "\'hh" bytes and raw 8-bit text are taken as Windows-1252; "\uN" as Unicode.
std::optional<RichDocument> ReadRtf(std::string_view source);

// The plain text of an RTF document (an empty text for anything that is not RTF).
std::string RtfToPlainText(std::string_view source);

struct RtfFont {
    std::string name = "Courier New";
    int size_points = 9;
};

// `document` as RTF: 7-bit ASCII, Windows-1252 characters as "\'hh", others as
// "\uN?", one source line per paragraph ending in CR LF. Each styled run is a group
// of its own, so readers never have to reset a style.
std::string WriteRtf(const RichDocument& document, const RtfFont& font = {});

}  // namespace vorlant
