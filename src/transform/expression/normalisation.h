#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlant {

// A formula as the parser reads it: upper-cased, "0" put before a leading "," or ".", a
// leading "+" removed, then "0 + " in front and one blank behind. Every text is thus
// zero plus the user's text, so the outermost sum always runs.
struct NormalisedFormula {
    std::string text;
    std::string user_text;  // what the user wrote, for positions
    int offset = 4;         // internal index minus offset = byte index in user_text

    // 1-based character position in the user's text of internal byte `index`, kept
    // within 1 and one past the last character.
    int UserPosition(std::size_t index) const;
};

NormalisedFormula NormaliseFormula(std::string_view user_text);

// Blanks separate tokens; tabs and line breaks of multi-line script texts count too.
inline bool IsFormulaBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace vorlant
