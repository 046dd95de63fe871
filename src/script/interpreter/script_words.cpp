/*
 * Takes command text apart at word level for commands that parse their own arguments. TakeAllText
 * builds on JoinedLines and then erases every line of the CommandText, so the command holds no
 * text afterwards. The other helpers work on plain strings and copy nothing back into the command.
 */
#include "script/interpreter/script_words.h"

#include "core/options/command_text.h"
#include "core/text/listing_text.h"
#include "platform/text/letter_case.h"

namespace vorlant {

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Empty lines are skipped, so they add no doubled blanks.
        if (line.empty()) continue;
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

std::string TakeAllText(CommandText& command) {
    std::string text = JoinedLines(command.Lines());
    for (std::size_t line = 0; line < command.Lines().size(); ++line) {
        // The joined text is built first, because erasing clears the very lines it is made from.
        command.Erase(line, 0, command.Lines()[line].size());
    }
    return text;
}

std::size_t FindWord(std::string_view text, std::string_view word, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        char letter = text[i];
        // Inside quotes, only the same quote character ends the span. An unclosed quote hides the
        // rest of the text.
        if (quote != 0) {
            if (letter == quote) quote = 0;
            continue;
        }
        if (letter == '"' || letter == '\'') {
            quote = letter;
            continue;
        }
        bool starts = i == 0 || text[i - 1] == ' ';
        std::size_t end = i + word.size();
        // Only blanks and the text's ends bound a word. For example, "THEN" in "IF $A=1 THEN GOTO
        // X" is found at 8. When end passes the size, ends is false and the substring compare is
        // never reached.
        bool ends = end == text.size() || (end < text.size() && text[end] == ' ');
        if (starts && ends && EqualsIgnoringCase(text.substr(i, word.size()), word)) return i;
    }
    return std::string_view::npos;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char letter : text) {
        // Blanks, commas and tabs all separate words, and runs of them produce no empty words.
        if (letter == ' ' || letter == ',' || letter == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += letter;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string Unquoted(std::string_view text) {
    // Only a matching outer pair is removed, so "'a'" gives a, while a text opened by one quote
    // and closed by the other stays as trimmed.
    std::string trimmed = Trim(text);
    if (trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') &&
        trimmed.back() == trimmed.front()) {
        return trimmed.substr(1, trimmed.size() - 2);
    }
    return trimmed;
}

}  // namespace vorlant
