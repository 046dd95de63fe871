/*
 * Rounds the decimals of numbers in notebook text without moving columns. RoundNumbers scans for
 * runs of digits, minus signs and the locale's decimal separator. It hands each run to
 * RoundedToken, which rewrites it in its own width or leaves it alone. RoundPageNumbers applies
 * this line by line to listing pages. On edited pages it rounds the plain text and spreads the
 * result back over the styled runs.
 */
#include "output/notebook/rounding.h"

#include <cctype>
#include <optional>
#include <vector>

#include "core/text/listing_text.h"
#include "output/notebook/page_text.h"
#include "platform/text/locale.h"

namespace vorlant {
namespace {

std::optional<std::string> RoundedToken(std::string_view token, int decimals) {
    const Locale& locale = ProgramLocale();
    std::size_t separator = token.find(locale.decimal_separator);
    // A token without a separator is an integer and needs no rounding; one holding "--" is left as
    // it is.
    if (separator == std::string_view::npos || token.find("--") != std::string_view::npos) {
        return std::nullopt;
    }
    // Decimals are everything after the first separator: "3.14159" has 5, so it is rewritten when
    // 2 decimals are asked and kept when 5 or more are.
    auto token_decimals = static_cast<int>(token.size() - separator - 1);
    if (token_decimals <= decimals) return std::nullopt;
    std::optional<double> value = locale.ParseNumber(token);
    if (!value) return std::nullopt;
    auto width = static_cast<int>(token.size());
    // A token starting with "0" and the separator goes to FormatNumberZero, so "0.456" keeps its
    // leading zero.
    if (token.size() > 1 && token[0] == '0' && token[1] == locale.decimal_separator) {
        return FormatNumberZero(*value, width, decimals);
    }
    return FormatNumber(*value, width, decimals);
}

}  // namespace

std::string RoundNumbers(std::string_view text, int decimals) {
    const char separator = ProgramLocale().decimal_separator;
    auto in_token = [separator](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == separator;
    };
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        if (!in_token(text[position])) {
            result.push_back(text[position++]);
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && in_token(text[end])) ++end;
        std::string_view token = text.substr(position, end - position);
        std::optional<std::string> rounded = RoundedToken(token, decimals);
        // Tokens that are no number, or need no rounding, are copied unchanged.
        result.append(rounded ? *rounded : std::string(token));
        position = end;
    }
    return result;
}

void RoundPageNumbers(Notebook& book, int number, int decimals) {
    const NBKPage& page = book.Page(number);
    if (IsRichTextPage(page)) {
        RichDocument document = PageRichDocument(page);
        // Rounding keeps every length, so each run takes back its own stretch of text.
        std::string rounded = RoundNumbers(document.PlainText(), decimals);
        std::size_t offset = 0;
        for (StyledRun& run : document.runs) {
            run.text = rounded.substr(offset, run.text.size());
            offset += run.text.size();
        }
        book.SetPageContent(number, RichTextContent(document));
    } else {
        std::vector<std::string> lines;
        // Listing lines are rounded one at a time, so no token reaches across a line end.
        for (const std::string& line : page.content) lines.push_back(RoundNumbers(line, decimals));
        book.SetPageContent(number, std::move(lines));
    }
}

}  // namespace vorlant
