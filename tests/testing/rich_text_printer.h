/*
 * Lets test failures print a RichDocument one run per line. Each line shows the letters b, i, u
 * and s for the set style flags, the foreground and highlight colours as red,green,blue numbers
 * when present, and then the run's text in quotes.
 */
#pragma once

#include <ostream>

#include "platform/rtf/rich_text.h"

namespace vorlant {

// Shows styled text in test failures as runs with their styles.
inline void PrintTo(const RichDocument& document, std::ostream* out) {
    for (const StyledRun& run : document.runs) {
        const CharacterStyle& style = run.style;
        *out << "\n  [" << (style.bold ? "b" : "") << (style.italic ? "i" : "")
             << (style.underline ? "u" : "") << (style.strikeout ? "s" : "");
        if (style.colour) {
            *out << " fg " << int{style.colour->red} << "," << int{style.colour->green} << ","
                 << int{style.colour->blue};
        }
        if (style.highlight) {
            *out << " bg " << int{style.highlight->red} << "," << int{style.highlight->green} << ","
                 << int{style.highlight->blue};
        }
        *out << "] \"" << run.text << "\"";
    }
}

}  // namespace vorlant
