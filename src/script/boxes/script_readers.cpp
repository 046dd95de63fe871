/*
 * Reads quoted text and free text out of a command's lines and removes what it reads, so later
 * readers and the leftover check see only the rest. A malformed quote becomes a command error
 * built from catalogue texts.
 */
#include "script/boxes/script_readers.h"

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"

namespace vorlant {
namespace {

constexpr int kTextClosing = 653;
constexpr int kTextCharacterExpected = 654;

std::string ClosingExpected(char quote) {
    return CatalogueText(kTextClosing) + quote + CatalogueText(kTextCharacterExpected);
}

bool IsQuote(char letter) {
    return letter == '"' || letter == '\'';
}

}  // namespace

std::optional<std::string> QuotedOption(CommandText& command, std::string_view keyword) {
    if (command.Interrupted() || !command.FindOption(keyword)) return std::nullopt;
    std::string_view rest = command.FoundRest();
    std::size_t open = 0;
    while (open < rest.size() && (rest[open] == ' ' || rest[open] == '=')) ++open;
    // Blanks and "=" may stand between the keyword and the quote: for the rest ` = "ab"` the quote
    // is at 3 and the close at 6, so the value is "ab" and seven characters are consumed.
    if (open == rest.size() || !IsQuote(rest[open])) {
        command.CommandError(std::string(keyword) + CatalogueText(catalogue::kStringNotFound));
        return std::nullopt;
    }
    // The closing quote must be of the same kind, so 'say "hi' reads as say "hi.
    std::size_t close = rest.find(rest[open], open + 1);
    if (close == std::string_view::npos) {
        command.CommandError(ClosingExpected(rest[open]));
        return std::nullopt;
    }
    std::string value(rest.substr(open + 1, close - open - 1));
    command.ConsumeFound(close + 1);
    return value;
}

std::optional<std::string> TakeQuoted(CommandText& command) {
    const std::vector<std::string>& lines = command.Lines();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        std::size_t open = text.find_first_of("\"'");
        if (open == std::string::npos) continue;
        std::size_t close = text.find(text[open], open + 1);
        if (close == std::string::npos) {
            command.CommandError(ClosingExpected(text[open]));
            // An unclosed quote gives an empty string, not nullopt, so QuotedOrRest and the title
            // and note readers do not go on to TakeRest after the error.
            return std::string();
        }
        std::string value = text.substr(open + 1, close - open - 1);
        command.Erase(line, open, close - open + 1);
        return value;
    }
    return std::nullopt;
}

std::string TakeRest(CommandText& command) {
    const std::vector<std::string>& lines = command.Lines();
    std::string rest;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (lines[line].empty()) continue;
        // Empty lines add no blank; the text is joined first and each line is erased afterwards.
        if (!rest.empty()) rest += ' ';
        rest += lines[line];
    }
    for (std::size_t line = 0; line < lines.size(); ++line) {
        command.Erase(line, 0, lines[line].size());
    }
    return rest;
}

std::string QuotedOrRest(CommandText& command) {
    std::optional<std::string> quoted = TakeQuoted(command);
    return quoted ? *quoted : TakeRest(command);
}

}  // namespace vorlant
