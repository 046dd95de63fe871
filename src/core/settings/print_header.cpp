/*
 * Builds the plain-text header printed on notebook pages from three user texts. Each text is split
 * at its $/ codes into lines. For each line index, the pieces are expanded for the page and laid
 * onto a character grid of the configured width: centre first, then left, then right, so later
 * pieces overwrite earlier ones where they meet. Lines are trimmed of trailing blanks and joined
 * with CR LF plus the left-margin blanks.
 */
#include "core/settings/print_header.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/settings/preferences.h"
#include "core/text/listing_text.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr std::string_view kProductText = "Vorlant for Windows v1.0";
constexpr std::string_view kLineBreakCode = "$/";

// A negative margin gives no blanks rather than an oversized count from the cast.
std::string Margin(int left_margin) {
    return std::string(static_cast<std::size_t>(std::max(left_margin, 0)), ' ');
}

// A text split at its $/ codes.
std::vector<std::string_view> HeaderLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t position = 0;
    for (;;) {
        std::size_t code = text.find(kLineBreakCode, position);
        // When no code is left, find gives npos and the substring runs to the end. An empty text
        // still yields one empty line, and "A$/B" yields "A" and "B".
        lines.push_back(text.substr(position, code - position));
        if (code == std::string_view::npos) return lines;
        position = code + kLineBreakCode.size();
    }
}

// One header line, a character per cell so that widths count characters.
class HeaderLine {
public:
    explicit HeaderLine(int width) : cells_(static_cast<std::size_t>(std::max(width, 0)), " ") {}

    void Put(std::string_view text, int column) {
        std::size_t cell = static_cast<std::size_t>(std::max(column, 0));
        std::size_t position = 0;
        char32_t code_point = 0;
        while (position < text.size()) {
            std::size_t start = position;
            DecodeUtf8(text, position, code_point);
            if (cell >= cells_.size()) cells_.resize(cell + 1, " ");
            cells_[cell++] = std::string(text.substr(start, position - start));
        }
    }

    std::string Text() const {
        std::string text;
        for (const std::string& cell : cells_) text += cell;
        // If every cell is blank, find_last_not_of gives npos and npos + 1 wraps to 0, so
        // everything is erased and the line is empty.
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

private:
    std::vector<std::string> cells_;
};

}  // namespace

std::string ExpandPrintHeader(std::string_view text, const PrintHeaderPage& page, int left_margin) {
    std::string expanded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone '$' at the end has no code after it and is copied as is.
        if (text[i] != '$' || i + 1 == text.size()) {
            expanded += text[i];
            continue;
        }
        switch (text[i + 1]) {
            case 'P':
            case 'p': expanded += std::to_string(page.page_number); break;
            case 'D':
            case 'd': expanded += ProgramLocale().ShortDate(page.created); break;
            case 'L':
            case 'l': expanded += ProgramLocale().LongDate(page.created); break;
            case 'T':
            case 't': expanded += ProgramLocale().Time(page.created); break;
            case 'F':
            case 'f': expanded += page.name; break;
            case 'S':
            case 's': expanded += kProductText; break;
            case '/': expanded += fmt::format("\r\n{}", Margin(left_margin)); break;
            // Only the '$' is copied. The continue skips the extra ++i, so the following character
            // is read again, either as ordinary text or as the start of another code.
            default: expanded += '$'; continue;
        }
        ++i;
    }
    return expanded;
}

std::string PrintHeader(std::string_view left, std::string_view centre, std::string_view right,
                        const PrintHeaderPage& page, int width, int left_margin) {
    std::vector<std::string_view> lefts = HeaderLines(left);
    std::vector<std::string_view> centres = HeaderLines(centre);
    std::vector<std::string_view> rights = HeaderLines(right);
    std::size_t count = std::max({lefts.size(), centres.size(), rights.size()});
    std::string header;
    for (std::size_t i = 0; i < count; ++i) {
        auto expanded = [&](const std::vector<std::string_view>& parts) {
            return i < parts.size() ? ExpandPrintHeader(parts[i], page, left_margin)
                                    : std::string();
        };
        std::string centre_text = expanded(centres);
        std::string right_text = expanded(rights);
        int centre_length = static_cast<int>(Utf8Length(centre_text));
        int right_length = static_cast<int>(Utf8Length(right_text));
        HeaderLine line(width);
        // With width 90 and a 10-character centre text, the centre starts at column 40. A
        // 5-character right text starts at 90 - 1 - 5 = 84 and ends at column 88. A text wider
        // than the line gives a negative column, which Put treats as 0.
        line.Put(centre_text, (width - centre_length) / 2);
        line.Put(expanded(lefts), 0);
        line.Put(right_text, width - 1 - right_length);
        if (i > 0) header += fmt::format("\r\n{}", Margin(left_margin));
        header += line.Text();
    }
    return header;
}

std::string PrintHeader(const Preferences& preferences, const PrintHeaderPage& page) {
    return PrintHeader(preferences.HeaderLeft(), preferences.HeaderCenter(),
                       preferences.HeaderRight(), page, preferences.Largeur(),
                       preferences.LeftMargin());
}

}  // namespace vorlant
