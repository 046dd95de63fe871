/*
 * Builds the option words of a command being recorded: each Add function either pushes a new word
 * onto an OptionWords vector or edits the last one, as its hint says, and ReplaceOption rewrites
 * words already built. The hints "=", "()" and ")" and AddInteger or AddReal with "=" change the
 * last word, so they only take effect after an earlier call has pushed one. BareValue quotes a
 * value only when it could otherwise be split or cut short on reading.
 */
#include "core/options/option_words.h"

#include <fmt/format.h>

#include "core/options/hint.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// A bare value must read back as one: TakeValue stops at a blank or "," and drops a
// trailing ")" or ";".
std::string BareValue(std::string_view text) {
    // A leading quote also forces quoting, since a bare text starting with a quote would read back
    // as a quoted value; for example, a b becomes "a b", while ab stays bare.
    bool needs_quotes = text.find_first_of(" ,/;()") != std::string_view::npos ||
                        (!text.empty() && (text.front() == '"' || text.front() == '\''));
    if (!needs_quotes) return std::string(text);
    // Double quotes unless the text already holds one, so say "x" is wrapped in single quotes.
    char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
    return quote + std::string(text) + quote;
}

void AppendToLast(OptionWords& words, std::string_view suffix) {
    if (!words.empty()) words.back() += suffix;
}

}  // namespace

void AddString(OptionWords& words, std::string_view hint, std::string_view text) {
    if (hint == "=") {
        if (text.empty()) {
            // An empty value after "=" removes the key word pushed just before it, so the option
            // disappears instead of ending in a bare "=".
            if (!words.empty()) words.pop_back();
        } else {
            AppendToLast(words, fmt::format("={}", BareValue(text)));
        }
        return;
    }
    // A hint such as TITLE=" is followed by the text as it stands and a closing quote; BareValue
    // is not used here.
    if (hint.find("=\"") != std::string_view::npos) {
        words.push_back(std::string(hint) + std::string(text) + "\"");
        return;
    }
    if (hint == "()") {
        if (words.empty()) return;
        std::string& last = words.back();
        // For the text b: "KEY(a)" becomes "KEY(ab)", "KEY(" becomes "KEY(b)" and "KEY" becomes
        // "KEY(b)".
        if (!last.empty() && last.back() == ')') {
            last.insert(last.size() - 1, text);
        } else if (!last.empty() && last.back() == '(') {
            last += std::string(text) + ")";
        } else {
            last += fmt::format("({})", text);
        }
        return;
    }
    if (hint == ")") {
        if (words.empty()) return;
        words.back() += fmt::format(",{})", text);
        // For the text b, "KEY(a" becomes "KEY(a,b)"; an empty text after an open "KEY(" gives
        // "KEY(,)", and that word is dropped.
        if (words.back().find("(,)") != std::string::npos) words.pop_back();
        return;
    }
    std::size_t open = hint.find('(');
    if (open == std::string_view::npos) {
        words.push_back(fmt::format("{}={}", hint, BareValue(text)));
    } else if (hint.find("()") != std::string_view::npos) {
        words.push_back(std::string(hint.substr(0, open + 1)) + std::string(text) + ")");
    } else {
        words.push_back(std::string(hint) + std::string(text));
    }
}

void AddInteger(OptionWords& words, std::string_view hint, long long number) {
    if (hint == "=") {
        AppendToLast(words, fmt::format("={}", number));
    } else {
        words.push_back(fmt::format("{}={}", hint, number));
    }
}

void AddReal(OptionWords& words, std::string_view hint, double number) {
    if (hint == "=") {
        AppendToLast(words, fmt::format("={}", number));
    } else {
        words.push_back(fmt::format("{}={}", hint, number));
    }
}

void AddBoolean(OptionWords& words, bool condition, std::string_view word) {
    if (condition) words.emplace_back(word);
}

void AddBetween(OptionWords& words, bool condition, std::string_view word_if_true,
                std::string_view word_if_false) {
    words.emplace_back(condition ? word_if_true : word_if_false);
}

void AddList(OptionWords& words, std::string_view list, int index) {
    std::vector<std::string> keywords = HintKeywords(list);
    // A negative index or one past the end of the list adds nothing.
    if (index >= 0 && index < static_cast<int>(keywords.size())) {
        words.push_back(keywords[static_cast<std::size_t>(index)]);
    }
}

void AddGraphics(OptionWords& words, bool text_wanted, bool chart_wanted, std::string_view word) {
    if (text_wanted && chart_wanted) {
        words.emplace_back(word);
    } else if (text_wanted) {
        words.push_back(std::string(word) + "=T");
    } else if (chart_wanted) {
        words.push_back(std::string(word) + "=G");
    }
}

void ReplaceOption(OptionWords& words, std::string_view old_text, std::string_view new_text) {
    if (old_text.empty()) return;
    for (std::string& word : words) {
        // Only the first match in each word is replaced; an empty old text returns before the loop
        // and changes nothing.
        std::size_t at = FindIgnoringCase(word, old_text);
        if (at != std::string::npos) word.replace(at, old_text.size(), new_text);
    }
}

}  // namespace vorlant
