#pragma once

#include <string>
#include <vector>

#include "core/text/listing_text.h"

namespace vorlant::testing {

// The non-blank lines, trimmed and joined by "|": a recorded command that the recorder
// wrapped over several lines, as one text to compare.
inline std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (Trim(line).empty()) continue;
        if (!joined.empty()) joined += '|';
        joined += Trim(line);
    }
    return joined;
}

}  // namespace vorlant::testing
