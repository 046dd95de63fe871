/*
 * Builds a RichDocument run by run and flattens it back to plain text.
 */
#include "platform/rtf/rich_text.h"

namespace vorlant {

void RichDocument::Append(std::string_view text, const CharacterStyle& style) {
    // Empty text would create an empty run, so it is ignored.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(text), style});
    }
}

std::string RichDocument::PlainText() const {
    std::string text;
    for (const StyledRun& run : runs) text.append(run.text);
    return text;
}

}  // namespace vorlant
