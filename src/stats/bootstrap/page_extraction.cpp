/*
 * Finds a value among the lines of one notebook page for EXTRACT. FindParts locates the
 * '|'-separated search parts one after another. ExtractValueText then either steps words to the
 * right along the found line, or moves whole lines up or down while keeping the character column
 * of the match. Column matching counts UTF-8 characters rather than bytes, so a match that follows
 * multibyte text lines up with the same character column on the other line. The result is one
 * blank-delimited word, or nullopt.
 */
#include "stats/bootstrap/page_extraction.h"

#include <cstddef>

namespace vorlant {
namespace {

// The position of the last part matched so far; `line` indexes the page's lines.
struct Found {
    std::size_t line = 0;
    std::size_t column = 0;  // byte offset of the found text
    std::size_t end = 0;     // byte offset after it
};

// Each part in turn from where the last one ended; nullopt when one is missing.
std::optional<Found> FindParts(const std::vector<std::string>& lines, std::string_view search) {
    Found at;
    std::size_t start = 0;
    bool any = false;
    while (true) {
        const std::size_t bar = search.find('|', start);
        // When no bar is left, `bar` is npos, so the length is huge and substr takes the rest of
        // the search.
        const std::string_view part = search.substr(start, bar - start);
        // Empty parts (from leading, trailing or doubled bars) are skipped: "Mean||SD" looks for
        // Mean, then SD.
        if (!part.empty()) {
            bool found = false;
            for (std::size_t line = at.line; line < lines.size() && !found; ++line) {
                // On the line of the previous match the search resumes after its end, so "SD|SD"
                // needs two occurrences; later lines are searched from column 0.
                const std::size_t from = line == at.line ? at.end : 0;
                const std::size_t column = lines[line].find(part, from);
                if (column == std::string::npos) continue;
                at = {line, column, column + part.size()};
                found = true;
            }
            if (!found) return std::nullopt;
            any = true;
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // A search that is empty or made only of bars finds nothing.
    if (!any) return std::nullopt;
    return at;
}

std::size_t SkipBlanks(std::string_view line, std::size_t position) {
    while (position < line.size() && line[position] == ' ') ++position;
    return position;
}

std::size_t SkipWord(std::string_view line, std::size_t position) {
    while (position < line.size() && line[position] != ' ') ++position;
    return position;
}

// Characters (not bytes) before a byte offset, and the byte offset of a character column.
std::size_t CharacterColumn(std::string_view line, std::size_t offset) {
    std::size_t column = 0;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the other bytes
        // counts characters: in "é=" (3 bytes), offset 3 gives column 2.
        if ((static_cast<unsigned char>(line[i]) & 0xC0U) != 0x80U) ++column;
    }
    return column;
}

std::size_t ByteOffset(std::string_view line, std::size_t column) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0U) == 0x80U) continue;
        // Returns the first byte of the column-th character. A column past the line's end yields
        // the line's size.
        if (seen == column) return i;
        ++seen;
    }
    return line.size();
}

// Leading blanks are skipped and the word runs to the next blank. A position at or past the end
// gives an empty string.
std::string WordAt(std::string_view line, std::size_t position) {
    const std::size_t first = SkipBlanks(line, position);
    return std::string(line.substr(first, SkipWord(line, first) - first));
}

}  // namespace

std::optional<std::string> ExtractValueText(const std::vector<std::string>& lines,
                                            const ExtractionSearch& search) {
    const std::optional<Found> found = FindParts(lines, search.search);
    if (!found) return std::nullopt;
    if (search.unit == MovingUnit::kWordsRight) {
        const std::string_view line = lines[found->line];
        std::size_t position = found->end;
        // Skips `move` - 1 words. On "Mean  12.5  3.1" with search "Mean" and move 2, the loop
        // stops after "12.5", and WordAt returns "3.1".
        for (int word = 1; word < search.move; ++word) {
            position = SkipWord(line, SkipBlanks(line, position));
        }
        return WordAt(line, position);
    }
    const auto moved = static_cast<long long>(found->line) +
                       (search.unit == MovingUnit::kLinesUp ? -search.move : search.move);
    // A line above the first or below the last gives nullopt rather than a value.
    if (moved < 0 || moved >= static_cast<long long>(lines.size())) return std::nullopt;
    const std::string_view target = lines[static_cast<std::size_t>(moved)];
    // The match's start is measured in characters on its own line, then turned into a byte offset
    // on the target line.
    const std::size_t column = CharacterColumn(lines[found->line], found->column);
    std::size_t position = ByteOffset(target, column);
    while (position > 0 && (position >= target.size() || target[position] != ' ')) --position;
    return WordAt(target, position);
}

}  // namespace vorlant
