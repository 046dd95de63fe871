#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// Where the value lies from the text that was found.
enum class MovingUnit { kWordsRight, kLinesUp, kLinesDown };

struct ExtractionSearch {
    // Parts separated by "|", each looked for from where the one before was found.
    std::string search;
    int move = 1;
    MovingUnit unit = MovingUnit::kWordsRight;
};

// The value text of one page's lines: after the last part of the search, `move` - 1
// further words are skipped (runs of blanks separate words), or the line `move` lines
// up or down is read from the blank at or before the found column; the text from there,
// without leading blanks and cut at the next blank. nullopt when a part is not found or
// the line is beyond the page.
std::optional<std::string> ExtractValueText(const std::vector<std::string>& lines,
                                            const ExtractionSearch& search);

}  // namespace vorlant
